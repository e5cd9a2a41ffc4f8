// The double-tap table of the publisher's own books, their purchases side, its team signed in:
// suppliers, purchase invoices and credit notes with their lines, validation, deletion,
// settlements and justificatif (the filing deadlines are the VAT side's table); each save sends
// one write however fast the taps.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/pdf_samples.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <vector>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The next file the file picker hands over: a one-page PDF of this name.
bool queueJustificatif(DemoApp& demo, const QString& nom) {
    return queueFileToPick(demo, nom + u".pdf"_s, test::samplePdf(1));
}

// The supplier `nom` tapped in the list (its row on a desktop, its card on a phone), and its sheet.
bool openFournisseur(DemoApp& demo, const QString& nom) {
    const auto entree = [&]() -> QWidget* {
        for (const QString& objet : {u"editeurFournisseurLigne"_s, u"editeurFournisseurCarte"_s}) {
            for (auto* candidat : demo.app().findChildren<QWidget*>(objet)) {
                if (candidat->isVisible() && candidat->accessibleName() == nom) {
                    return candidat;
                }
            }
        }
        return nullptr;
    };
    return tapForSheet(demo, entree, u"supplier "_s + nom) && sheetOnTop(demo, u"editeurFournisseurSheet"_s);
}

// The list narrowed to the one supplier whose name holds `texte`.
bool searchOneFournisseur(DemoApp& demo, const QString& texte) {
    if (!typeInto(demo, u"editeurFournisseursRecherche"_s, texte)) {
        return false;
    }
    return test::waitUntil(
        [&] {
            int montrees = 0;
            for (auto* ligne : demo.app().findChildren<QWidget*>(u"editeurFournisseurLigne"_s)) {
                montrees += ligne->isVisible();
            }
            return montrees == 1;
        },
        10s);
}

// A VAT line added to the draft and typed in: 20 % of 10.
bool addVatLine(DemoApp& demo) {
    if (!tapWhenShown(demo, u"editeurAchatAjouterLigne"_s)) {
        return false;
    }
    // The line as the draft shows it when each field's turn comes: typing runs the events.
    const auto ligne = [&]() -> editeur::EditeurLigneTvaRow* {
        auto* shown =
            test::findByName<editeur::EditeurLigneTvaRow>(&demo.app(), u"editeurLigneTva-nouvelle-1"_s);
        return shown && shown->isVisible() ? shown : nullptr;
    };
    if (!test::waitUntil([&] { return ligne() != nullptr; }, 10s)) {
        ADD_FAILURE() << "the new VAT line does not show";
        return false;
    }
    return typeIntoFound([&]() -> QWidget* { return ligne() ? ligne()->taux() : nullptr; }, u"20"_s) &&
           typeIntoFound([&]() -> QWidget* { return ligne() ? ligne()->base() : nullptr; }, u"10"_s);
}

// The credit note's line typed over as the form takes it, its base and VAT without a sign (the
// seed holds them negative, which the form's line check refuses).
bool typeCreditNoteLine(DemoApp& demo) {
    // The line as the form shows it when each field's turn comes: typing runs the events.
    const auto ligne = [&]() -> editeur::EditeurLigneTvaRow* {
        for (auto* candidat : demo.app().findChildren<editeur::EditeurLigneTvaRow*>()) {
            if (candidat->isVisible()) {
                return candidat;
            }
        }
        return nullptr;
    };
    if (!test::waitUntil([&] { return ligne() != nullptr; }, 10s)) {
        ADD_FAILURE() << "the credit note's line does not show";
        return false;
    }
    return typeIntoFound([&]() -> QWidget* { return ligne() ? ligne()->base() : nullptr; }, u"12,00"_s,
                         Typing::over) &&
           typeIntoFound([&]() -> QWidget* { return ligne() ? ligne()->tva() : nullptr; }, u"2,40"_s,
                         Typing::over);
}

// The question a duplicate number asks, on top and settled.
bool duplicateQuestionShows(DemoApp& demo) {
    return test::waitUntil(
               [&] {
                   QWidget* top = DemoApp::topModal(&demo.app());
                   return top && test::findByText(top, u"Une pièce porte déjà ce numéro"_s);
               },
               10s) &&
           test::waitForAnimations(&demo.app());
}

// Taps the draft's save once and waits for the question its duplicate number asks.
bool saveUpToTheDuplicateQuestion(DemoApp& demo) {
    QPointer<QWidget> enregistrer = saveButton(demo, u"dirtyBarSave"_s);
    if (!enregistrer) {
        return false;
    }
    test::scrollIntoView(enregistrer);
    // Scrolling runs the events: a bar built again meanwhile holds the save that shows now.
    if (!enregistrer && !(enregistrer = saveButton(demo, u"dirtyBarSave"_s))) {
        return false;
    }
    test::click(enregistrer);
    return duplicateQuestionShows(demo);
}

// The draft given the number of another invoice of its supplier, saved past that duplicate, then
// validated up to the question the duplicate asks again.
bool validateUpToTheDuplicateQuestion(DemoApp& demo) {
    if (!typeInto(demo, u"editeurAchatNumero"_s, u"GH-202609-7781"_s, Typing::over) ||
        !saveUpToTheDuplicateQuestion(demo) ||
        !test::clickText(DemoApp::topModal(&demo.app()), u"Enregistrer quand même"_s)) {
        ADD_FAILURE() << "the draft is not saved past its duplicate number";
        return false;
    }
    QPointer<editeur::EditeurAchatDetailPage> page;
    for (auto* candidat : demo.app().findChildren<editeur::EditeurAchatDetailPage*>()) {
        page = candidat->isVisible() ? candidat : page.data();
    }
    if (!page ||
        !test::waitUntil(
            [&] { return page && !DemoApp::topModal(&demo.app()) && !page->enCours() && !page->modifie(); },
            10s)) {
        ADD_FAILURE() << "the draft's save does not end";
        return false;
    }
    // The answer rebuilds the form, then again once the supplier's name is read: its buttons with it.
    test::runEventsFor(500ms);
    if (!tapWhenShown(demo, u"editeurAchatValider"_s) ||
        !test::waitUntil(
            [&] {
                QWidget* top = DemoApp::topModal(&demo.app());
                return top && test::findByText(top, u"Valider cette pièce ?"_s);
            },
            10s) ||
        !test::waitForAnimations(&demo.app()) ||
        !test::clickText(DemoApp::topModal(&demo.app()), u"Valider"_s)) {
        ADD_FAILURE() << "the draft does not reach its validation";
        return false;
    }
    return duplicateQuestionShows(demo);
}

// The justificatif's button (found by its object name or its caption), in its folded card on a
// phone, with the file the picker will hand over.
bool reachJustificatif(DemoApp& demo, const QString& fichier, const QString& bouton) {
    if (!queueJustificatif(demo, fichier) || !test::waitUntil(
                                                 [&] {
                                                     return shownNamed(demo,
                                                                       u"editeurAchatPanneauApercu"_s) ||
                                                            shownNamed(demo, u"editeurAchatApercuBascule"_s);
                                                 },
                                                 10s)) {
        return false;
    }
    const bool montre = shownNamed(demo, bouton) || buttonShowing(demo, bouton);
    return montre || !shownNamed(demo, u"editeurAchatApercuBascule"_s) ||
           tapWhenShown(demo, u"editeurAchatApercuBascule"_s);
}

const QString kPieces = u"^/admin/editeur/achats/[^/]+$"_s;

// The publisher's purchases side, both widths.
const FormSave kEditeurPurchaseSaves[] = {
    {u"a new supplier"_s,
     RouteNames::adminEditeurFournisseurs,
     {u"editeurFournisseurNouveau"_s},
     {{u"editeurFournisseurChamp_nom"_s, u"Scaleway SAS"_s}},
     u"Créer"_s,
     "POST",
     u"^/admin/editeur/fournisseurs/?$"_s},
    {u"a supplier modified"_s,
     RouteNames::adminEditeurFournisseurs,
     {},
     {},
     u"Enregistrer"_s,
     "PATCH",
     u"^/admin/editeur/fournisseurs/[^/]+$"_s,
     [](DemoApp& demo) {
         return openFournisseur(demo, u"Mailjet SAS"_s) &&
                typeInto(demo, u"editeurFournisseurChamp_notes"_s, u"Envoi des tickets par e-mail."_s);
     }},
    {u"a new purchase invoice from its justificatif"_s,
     RouteNames::adminEditeurAchats,
     {},
     {},
     u"Choisir un fichier"_s,
     "POST",
     u"^/admin/editeur/achats/import-piece$"_s,
     [](DemoApp& demo) {
         return queueJustificatif(demo, u"scaleway-2026-12"_s) && openSheet(demo, u"editeurAchatsCreer"_s) &&
                sheetOnTop(demo, u"editeurImportPieceModal"_s);
     }},
    // The sheet's dashed zone picks and sends as its button does.
    {u"a new purchase invoice from its justificatif, by its zone"_s,
     RouteNames::adminEditeurAchats,
     {},
     {},
     u"editeurImportZone"_s,
     "POST",
     u"^/admin/editeur/achats/import-piece$"_s,
     [](DemoApp& demo) {
         return queueJustificatif(demo, u"mailjet-2026-12"_s) && openSheet(demo, u"editeurAchatsCreer"_s) &&
                sheetOnTop(demo, u"editeurImportPieceModal"_s);
     }},
    {u"a new credit note from its justificatif"_s,
     RouteNames::adminEditeurAvoirs,
     {},
     {},
     u"Choisir un fichier"_s,
     "POST",
     u"^/admin/editeur/achats/import-piece$"_s,
     [](DemoApp& demo) {
         return queueJustificatif(demo, u"ovh-avoir-2026-12"_s) && openSheet(demo, u"editeurAchatsCreer"_s) &&
                sheetOnTop(demo, u"editeurImportPieceModal"_s);
     }},
    {u"a draft invoice saved"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-024"_s),
     {},
     {{u"editeurAchatNotes"_s, u"Abonnement Team de décembre."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     kPieces},
    {u"a draft invoice given a VAT line"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-021"_s),
     {},
     {},
     u"dirtyBarSave"_s,
     "PATCH",
     kPieces,
     addVatLine},
    {u"a draft invoice saved past its duplicate number"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-020"_s),
     {},
     {{u"editeurAchatNotes"_s, u"Renumérotation d’OVH."_s}},
     u"Enregistrer quand même"_s,
     "PATCH",
     kPieces,
     saveUpToTheDuplicateQuestion},
    {u"a draft's justificatif replaced"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-021"_s),
     {},
     {},
     u"editeurAchatRemplacerJustificatif"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/piece$"_s,
     [](DemoApp& demo) {
         return reachJustificatif(demo, u"stripe-ajustement"_s, u"editeurAchatRemplacerJustificatif"_s);
     }},
    {u"a piece's chargeability recalculated"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-017"_s),
     {},
     {},
     u"editeurAchatRecalculer"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/recalculer-exigibilite$"_s},
    {u"a settlement recorded"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-012"_s),
     {u"editeurAchatAjouterPaiement"_s},
     {},
     u"Enregistrer le règlement"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/paiements$"_s},
    {u"a settlement cancelled"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-011"_s),
     {},
     {},
     u"editeurPaiementAnnuler-eac-011-p1"_s,
     "DELETE",
     u"^/admin/editeur/achats/[^/]+/paiements/[^/]+$"_s},
    {u"a draft credit note saved"_s,
     RouteNames::adminEditeurAvoirDetailFor(u"eac-019"_s),
     {},
     {{u"editeurAchatNotes"_s, u"Remise sur toner."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     kPieces,
     typeCreditNoteLine},
    // Its button asks "Valider cette pièce ?" first.
    {u"a draft credit note validated"_s,
     RouteNames::adminEditeurAvoirDetailFor(u"eac-019"_s),
     {},
     {},
     u"editeurAchatValider"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/valider$"_s,
     {},
     u"Valider"_s},
    {u"a draft invoice validated past its duplicate number"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-024"_s),
     {},
     {},
     u"Valider quand même"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/valider$"_s,
     validateUpToTheDuplicateQuestion},
    {u"a justificatif joined to a draft without one"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-023"_s),
     {},
     {},
     u"Joindre un document"_s,
     "POST",
     u"^/admin/editeur/achats/[^/]+/piece$"_s,
     [](DemoApp& demo) { return reachJustificatif(demo, u"ticket-cafe"_s, u"Joindre un document"_s); }},
    // Its button asks "Supprimer ce brouillon ?" first.
    {u"a draft deleted"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-023"_s),
     {},
     {},
     u"editeurAchatSupprimer"_s,
     "DELETE",
     kPieces,
     {},
     u"Supprimer"_s},
};

// A desktop's table of suppliers offers their deletion; a phone's cards do not.
const FormSave kEditeurPurchaseDesktopSaves[] = {
    // Its button asks "Supprimer ce fournisseur ?" first.
    {u"a supplier deleted"_s,
     RouteNames::adminEditeurFournisseurs,
     {},
     {},
     u"editeurFournisseurSupprimer"_s,
     "DELETE",
     u"^/admin/editeur/fournisseurs/[^/]+$"_s,
     [](DemoApp& demo) { return searchOneFournisseur(demo, u"fax"_s); },
     u"Supprimer"_s},
};

TEST(EditeurPurchaseFormSavesE2e,
     ADoubleTapOnEveryPurchasesSideSaveOfThePublishersBooksSavesOnceAtTheDesktopsWidth) {
    std::vector<FormSave> saves(std::begin(kEditeurPurchaseSaves), std::end(kEditeurPurchaseSaves));
    saves.insert(saves.end(), std::begin(kEditeurPurchaseDesktopSaves),
                 std::end(kEditeurPurchaseDesktopSaves));
    doubleTapEverySave(QSize(1280, 800), saves, kPublisherTeam);
}

TEST(EditeurPurchaseFormSavesE2e,
     ADoubleTapOnEveryPurchasesSideSaveOfThePublishersBooksSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kEditeurPurchaseSaves, kPublisherTeam);
}

}  // namespace
}  // namespace tavik::e2e
