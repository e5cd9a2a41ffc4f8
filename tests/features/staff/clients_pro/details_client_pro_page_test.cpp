// An account's page as a real widget over the stand-in back-end: its five tabs at both widths, the
// figure tiles across a live resize, the status change and its confirmation, the profile's request body,
// invoicing now, a payment whose answer is lost or refused, a credit note whose issue fails (the draft shows
// in the list) and the lines chosen across pages, and a refused suspension of an invoice's reminders.

#include "features/staff/clients_pro/pages/details_client_pro_page.h"
#include "clients_pro_fixtures.h"
#include "core/state/current_context_providers.h"
#include "features/staff/clients_pro/avoirs/widgets/emettre_avoir_sheet.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_general_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_statut_field.h"
#include "features/staff/clients_pro/widgets/facture_b2b_actions_menu.h"
#include "features/staff/clients_pro/widgets/paiements_facture_b2b_sheets.h"
#include "receivables_fixtures.h"
#include "shared/components/kit_button.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Starts from the shared account fixture and changes what these tests rely on: one key is removed
// altogether rather than set to null, the activity code is filled in and the figures are added.
// The status is the caller's choice.
QJsonObject accountOverviewJson(const QString& statut = u"ACTIF"_s) {
    QJsonObject o = fixtures::clientProJson(u"cp-1"_s, u"Atelier Lumière SARL"_s, statut);
    o.remove("id_ligne_compte_411");
    o["code_naf"] = "7410Z";
    // The 120 overdue is part of the 1704.50 outstanding, which agrees with the running account
    // below.
    o["stats"] = QJsonObject{{"encours_total_eur", 1704.5},
                             {"encours_retard_eur", 120},
                             {"nb_factures_impayees", 2},
                             {"nb_factures_en_retard", 1},
                             {"ca_emis_12_mois_eur", 8450}};
    return o;
}

// The figures add up: 1584.50 not invoiced plus 120 invoiced and unpaid give 1704.50. That is over
// the ceiling of 1500, hence the flag that brings the warning on the page.
QJsonObject accountCompteJson() {
    return {{"client_pro_id", "cp-1"},
            {"raison_sociale", "Atelier Lumière SARL"},
            {"encours_non_facture_ttc", 1584.5},
            {"encours_facture_non_paye_ttc", 120},
            {"solde_total_ttc", 1704.5},
            {"depasse_plafond", true},
            {"nb_lignes_non_facturees", 21},
            {"statut", "ACTIF"},
            {"encours_max_eur", 1500}};
}

QJsonObject accountLigneJson(int i) {
    return {{"id", QString("l%1").arg(i)},
            {"id_client_pro", "cp-1"},
            {"id_ticket_addition", QJsonValue::Null},
            {"id_consommateur_pro", "c1"},
            {"consommateur_prenom", i == 3 ? QJsonValue::Null : QJsonValue("Claire")},
            {"consommateur_nom", i == 3 ? QJsonValue::Null : QJsonValue("Fontaine")},
            {"date_consommation", "2026-03-02T12:30:00Z"},
            {"montant_ht", 68.89},
            {"montant_tva", 6.56},
            {"montant_ttc", 75.45},
            {"libelle", "Déjeuner"},
            {"id_facture_b2b", QJsonValue::Null},
            {"created_at", "2026-03-02T13:00:00Z"}};
}

// Builds an invoice with as many snapshot lines as asked, each 1.20 with tax. With several lines
// the total is their sum, for instance 45 lines give 54.00; with a single line it is a flat
// 120.00, whatever the line says.
QJsonObject accountFactureJson(const QString& id, const QString& statut, int lignes = 1) {
    QJsonObject f = fixtures::factureB2BJson(id, statut);
    QJsonArray snapshot;
    for (int i = 0; i < lignes; ++i) {
        snapshot.append(QJsonObject{{"libelle", QString("Ligne %1 de la facture").arg(i + 1)},
                                    {"montant_ht", 1.0},
                                    {"montant_ttc", 1.2}});
    }
    f["lignes_snapshot"] = snapshot;
    f["tva_summary"] = QJsonArray{QJsonObject{{"taux", 20}}};
    f["montant_ttc"] = lignes > 1 ? 1.2 * lignes : 120.0;
    return f;
}

// A credit note on invoice f1. Only the status BROUILLON gets the draft number; any other one,
// BROUILLON_ANNULE included, gets the final number.
QJsonObject avoirJson(const QString& id, const QString& statut) {
    return {{"id", id},
            {"numero_facture", statut == "BROUILLON" ? "AV-BR-1" : "AV-2026-0007"},
            {"statut", statut},
            {"montant_ht", 10.0},
            {"montant_tva", 2.0},
            {"montant_ttc", 12.0},
            {"created_at", "2026-03-10T09:00:00Z"},
            {"id_facture_referencee", "f1"},
            {"motif_avoir", "Geste commercial"}};
}

// The error shape that carries a code and a message. Other tests send a plain string as "detail",
// which the page has to handle as well.
QJsonObject serverError(const QString& code, const QString& message) {
    return {{"detail", QJsonObject{{"code", code}, {"message", message}}}};
}

// Opens the account page of cp-1 with enough answers for its first view, and gives the tests ways
// to reach the dialog on top, the visible status field and an invoice's menu. A test registers
// what its own tabs need, such as the lines or the invoices, before calling open().
class DetailsClientProPageTest : public test::StaffScreenTest {
  protected:
    // Every answer is registered before the page is built, since the page may ask as soon as it
    // exists. The status given changes the overview only; the running account keeps saying ACTIF.
    void open(const QString& statut = u"ACTIF"_s, QSize size = {1280, 800}) {
        backend.on("GET", "/clients-pro/cp-1/overview", StandInResponse::json(accountOverviewJson(statut)));
        backend.on("GET", "/clients-pro/cp-1/compte-courant", StandInResponse::json(accountCompteJson()));
        // Two unpaid invoices: i1, whose reminders the last tab can suspend, and i2, already in
        // dispute.
        backend.on("GET", "/balance-agee/by-resto/r1/client/cp-1",
                   StandInResponse::json(
                       fixtures::balanceLigneJson(u"cp-1"_s, u"Atelier Lumière SARL"_s, u"120.00"_s,
                                                  QJsonArray{fixtures::factureImpayeeJson(u"i1"_s),
                                                             fixtures::factureImpayeeJson(u"i2"_s, true)})));
        backend.on("GET", "/relances-clients/config/r1",
                   StandInResponse::json(fixtures::relancesConfigJson()));
        backend.on("GET", "/clients-pro/cp-1/consommateurs", StandInResponse::json(QJsonArray{}));
        UserModel user;
        user.id = u"u1"_s;
        user.role = UserRole::patron;
        // The permissions, the moment and the signed-in user are all fixed here, so what the page
        // offers does not depend on the day or the machine.
        start({PermissionCode::relancesRead, PermissionCode::facturesManage,
               PermissionCode::relancesDeactivateFacture},
              size, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC),
              {currentUserProvider.overrideWithValue(std::optional<UserModel>(user))});
        page = place(new DetailsClientProPage(scope(), u"cp-1"_s));
    }
    // The current view passes the layout guard at both widths; its pictures are saved.
    void checkBothWidths(const QString& name) {
        // The phone width comes second, so each view is also laid out again from a live desktop
        // one.
        for (const int width : {1280, 390}) {
            w()->resize(width, width == 390 ? 844 : 800);
            test::flushEvents();
            // A fatal failure here leaves this helper only: the calling test goes on, with the
            // window still at the width that failed.
            ASSERT_TRUE(test::waitForAnimations(w()));
            test::saveSnapshot(w(), name + u"_%1"_s.arg(width));
            test::expectNothingClipped(w());
        }
        // Back to the desktop size, which the steps after each call count on.
        w()->resize(1280, 800);
        test::flushEvents();
    }
    // Null while no dialog is open, which lets the waits below poll it.
    QWidget* modalContent() {
        TavikModalOverlay* modal = topModal();
        return modal ? modal->content() : nullptr;
    }
    // Waits for the dialog whose content is of type T.
    template <class T>
    T* waitForSheet() {
        // A guarded pointer: if the dialog is destroyed while events run in the waits, the caller
        // gets null instead of a dangling address.
        QPointer<T> sheet;
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value. Callers therefore check the result for null themselves.
        EXPECT_TRUE(test::waitUntil([&] {
            QWidget* content = modalContent();
            if (!content) {
                return false;
            }
            // The type asked for may be the dialog's content itself or a widget inside it.
            sheet = qobject_cast<T*>(content);
            if (!sheet) {
                sheet = content->findChild<T*>();
            }
            return sheet != nullptr;
        }));
        // Clicks that follow need the dialog at its final place.
        EXPECT_TRUE(test::waitForAnimations(w()));
        return sheet;
    }
    // The field shown (a view being replaced may still hold a hidden one).
    ClientProStatutField* statutField() {
        for (ClientProStatutField* field : page->findChildren<ClientProStatutField*>()) {
            if (field->isVisible()) {
                return field;
            }
        }
        return nullptr;
    }
    // Looks once, without waiting, so callers wrap it in waitUntil. Toasts read as "title |
    // description", and a prefix suits the ones whose description is long or of no interest.
    bool hasToastStarting(const QString& prefix) {
        const QStringList shown = toasts();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const QString& t) { return t.startsWith(prefix); });
    }
    // Finds the visible row that shows the invoice number and answers its menu, or null while the
    // list is not there yet.
    FactureB2BActionsMenu* menuOf(const QString& numero) {
        for (QWidget* row : w()->findChildren<QWidget*>(u"factureB2BRow"_s)) {
            if (row->isVisible() && test::findByText(row, numero)) {
                return row->findChild<FactureB2BActionsMenu*>();
            }
        }
        return nullptr;
    }

    // Null until open() has run.
    DetailsClientProPage* page = nullptr;
};

TEST_F(DetailsClientProPageTest, TheFiveTabsShowAtBothWidths) {
    QJsonArray lignes;
    // One line more than the 20 a page holds, so that the total and the first page differ.
    for (int i = 0; i < 21; ++i) {
        lignes.append(accountLigneJson(i));
    }
    backend.on("GET", "/clients-pro/cp-1/lignes-encours", StandInResponse::json(lignes));
    backend.on("GET", "/factures-b2b/by-resto/r1",
               StandInResponse::json(QJsonArray{accountFactureJson(u"f1"_s, u"EMISE"_s),
                                                accountFactureJson(u"f2"_s, u"PAYEE"_s)}));
    open();
    // The ceiling warning comes with the running account, so seeing it tells that this answer has
    // arrived.
    ASSERT_TRUE(test::waitForText(page, u"Plafond d’encours dépassé"_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(page, u"Atelier Lumière SARL"_s));
    // The overview's figures count one late invoice only, so the second 2 does not come from
    // there; the balance answer carries two unpaid invoices.
    EXPECT_TRUE(test::waitForText(page, u"2 factures, dont 2 en retard"_s));
    checkBothWidths(u"client_pro_general"_s);

    page->selectTab(1);
    // 21 lines of 75.45 make 1584.45. The running account says 1584.50, so this text shows the sum
    // of the lines and not that figure.
    ASSERT_TRUE(test::waitForText(page, u"1584,45 €"_s));
    // The total covers the 21 lines, the first page 20 of them.
    EXPECT_EQ(page->currentTab()->findChildren<QWidget*>(u"encoursLigne"_s).size(), 20);
    EXPECT_TRUE(test::findByText(page, u"Déjeuner"_s));  // a line without a full name shows its label
    checkBothWidths(u"client_pro_encours"_s);

    page->selectTab(3);
    ASSERT_TRUE(test::waitForText(page, u"Factures émises"_s));
    checkBothWidths(u"client_pro_factures"_s);

    page->selectTab(4);
    ASSERT_TRUE(test::waitForText(page, u"Factures impayées"_s));
    // Comes from i2, the invoice built as already in dispute.
    EXPECT_TRUE(test::findByText(page, u"Relances suspendues (litige en cours)"_s));
    checkBothWidths(u"client_pro_balance"_s);
}

TEST_F(DetailsClientProPageTest, TheFigureTilesFollowALiveResizeAndWhatIsTypedStays) {
    open();
    QPointer<ClientProDetailGeneralTab> tab;
    // The tab exists before its form does, so the wait also asks for a field and the save button.
    ASSERT_TRUE(test::waitUntil([&] {
        tab = page->findChild<ClientProDetailGeneralTab*>();
        return tab && tab->field(u"contact_nom"_s) && tab->enregistrer();
    }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Measures the tile around each figure, not the figure's own text. With the tab gone it gives
    // an empty string, so the comparison fails instead of the test crashing.
    auto tileWidths = [&] {
        QStringList widths;
        if (!tab) {
            return QString();
        }
        for (QWidget* figure : tab->findChildren<QWidget*>(u"generalTabFigure"_s)) {
            widths.append(QString::number(figure->parentWidget()->width()));
        }
        return widths.join(u' ');
    };
    // Four tiles are expected at each size, 300 wide on the desktop and 170 on the phone. The
    // return to the first size shows that the change works both ways.
    EXPECT_EQ(
        test::readAtSizes(w(), tileWidths, {test::kDesktopScreen, test::kPhoneScreen, test::kDesktopScreen}),
        (QStringList{u"300 300 300 300"_s, u"170 170 170 170"_s, u"300 300 300 300"_s}));

    // A value being typed survives the window crossing the phone width, both ways: the form is
    // not built again.
    ASSERT_TRUE(tab) << "tab went while the events ran";
    // Guarded so that a rebuilt form shows up as a null pointer below.
    QPointer<QLineEdit> contact(tab->field(u"contact_nom"_s)->lineEdit());
    contact->setFocus();
    // Worked out before typing, from the text the server gave plus the suffix.
    const QString typed = contact->text() + u" (compta)"_s;
    test::typeText(contact, u" (compta)"_s);
    w()->resize(390, 844);
    test::flushEvents();
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_EQ(tileWidths(), u"170 170 170 170"_s);
    test::expectNothingClipped(w());
    w()->resize(1280, 800);
    test::flushEvents();
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_EQ(tileWidths(), u"300 300 300 300"_s);
    ASSERT_FALSE(contact.isNull());
    ASSERT_TRUE(tab) << "tab went while the events ran";
    // The same object, not merely the same text: a new field filled again with the old value would
    // pass a text comparison but lose the cursor and the focus.
    EXPECT_EQ(tab->field(u"contact_nom"_s)->lineEdit(), contact.data());
    EXPECT_EQ(contact->text(), typed);
    EXPECT_TRUE(contact->hasFocus());
}

TEST_F(DetailsClientProPageTest, TheStatusChangeAsksBeforeClosingAndTellsAFailureInItsOwnWords) {
    backend.on("POST", "/clients-pro/cp-1/set-statut", StandInResponse::empty(204));
    // Starts from a blocked account, so both "Actif" and "Inactif" can be chosen.
    open(u"BLOQUE"_s);
    ClientProStatutField* field = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (field = statutField()) != nullptr; }));
    // The view settles at the window's width before anything is clicked.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::flushEvents();
    // Looked up again, since the field found first may have been replaced while the view settled.
    field = statutField();
    // Followed from now: the reload that the change brings may build the tab again at any time.
    QPointer<ClientProStatutField> first(field);
    test::click(field->modifierButton());
    ASSERT_NE(waitForSheet<ClientProStatutSheet>(), nullptr);
    test::saveSnapshot(w(), u"client_pro_statut_sheet"_s);
    test::expectNothingClipped(w());
    // The current status cannot be chosen again; "Actif" goes without a question.
    EXPECT_EQ(test::findByName<QWidget>(modalContent(), u"clientProStatut_BLOQUE"_s), nullptr);
    // Reopening an account sends the request straight away, with no confirmation in between.
    test::click(test::findByName<QWidget>(modalContent(), u"clientProStatut_ACTIF"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("POST", u"/clients-pro/cp-1/set-statut"_s) == 1; }));
    // Compared byte by byte: the body holds the status and nothing else.
    EXPECT_EQ(backend.lastRequest("POST", "/clients-pro/cp-1/set-statut")->body,
              QByteArray(R"({"statut":"ACTIF"})"));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Statut modifié | Le client est de nouveau actif : le personnel peut lui "
            u"ouvrir une ardoise."_s);
    }));

    // Closing asks first; "Annuler" sends nothing.
    // The tab is built again with the reloaded overview: the former field goes.
    ASSERT_TRUE(test::waitUntil([&] { return first.isNull() && topModal() == nullptr; }));
    field = statutField();
    ASSERT_NE(field, nullptr);
    test::click(field->modifierButton());
    ASSERT_NE(waitForSheet<ClientProStatutSheet>(), nullptr);
    test::click(test::findByName<QWidget>(modalContent(), u"clientProStatut_INACTIF"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Fermer ce compte client ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_pro_statut_confirmation"_s);
    // Looked for in the topmost dialog, which is now the confirmation.
    ASSERT_TRUE(test::clickText(modalContent(), u"Annuler"_s));
    // Lets a request sent by mistake go out before counting. The single POST is still the one that
    // made the account active.
    test::flushEvents();
    EXPECT_EQ(backend.count("POST", u"/clients-pro/cp-1/set-statut"_s), 1);

    // A conflict shows the generic text, not the server's.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Replaces the 204 from here on, so only the next attempt meets the conflict.
    backend.on("POST", "/clients-pro/cp-1/set-statut",
               StandInResponse::json(serverError(u"CONFLIT"_s, u"Texte du serveur"_s), 409));
    test::click(statutField()->modifierButton());
    ASSERT_NE(waitForSheet<ClientProStatutSheet>(), nullptr);
    test::click(test::findByName<QWidget>(modalContent(), u"clientProStatut_INACTIF"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Fermer ce compte client ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // This time the question is accepted, and the refusal comes from the server.
    ASSERT_TRUE(test::clickText(modalContent(), u"Fermer le compte"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Erreur | Une erreur est survenue, le statut n'a pas été modifié."_s);
    }));
}

TEST_F(DetailsClientProPageTest, TheProfileSendsEmptiedFieldsAsNullAndLeavesOutWhatCannotBeSent) {
    backend.on("PATCH", "/clients-pro/cp-1", StandInResponse::json(accountOverviewJson()));
    open();
    QPointer<ClientProDetailGeneralTab> tab;
    // Waits for the value from the server and not just for the field; text typed before the form
    // is filled could be overwritten.
    ASSERT_TRUE(test::waitUntil([&] {
        tab = page->findChild<ClientProDetailGeneralTab*>();
        return tab && tab->field(u"code_naf"_s) &&
               tab->field(u"code_naf"_s)->lineEdit()->text() == u"7410Z"_s;
    }));
    // Three edits with three outcomes: the emptied activity code goes as null, the emptied contact
    // name is left out, and "30,5" is left out because a number of days must be whole.
    test::replaceText(tab->field(u"code_naf"_s)->lineEdit(), QString());
    test::replaceText(tab->field(u"contact_nom"_s)->lineEdit(), QString());
    test::replaceText(tab->field(u"delai_paiement_jours"_s)->lineEdit(), u"30,5"_s);
    test::click(tab->enregistrer());
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/clients-pro/cp-1"_s) == 1; }));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("PATCH", "/clients-pro/cp-1")->body).object();
    // Null under a key that is present asks the server to clear the value; a missing key would
    // leave it as it was.
    EXPECT_TRUE(body.contains("code_naf") && body.value("code_naf").isNull());
    EXPECT_FALSE(body.contains("contact_nom"));
    EXPECT_FALSE(body.contains("delai_paiement_jours"));
    // A field nobody touched is still sent with its current value.
    EXPECT_EQ(body.value("raison_sociale").toString(), u"Atelier Lumière SARL"_s);
    EXPECT_FALSE(body.contains("siret"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Enregistré | Modification(s) enregistrée(s) avec succès"_s); }));

    // A local fault shows under its field and sends nothing.
    tab = page->findChild<ClientProDetailGeneralTab*>();
    ASSERT_TRUE(test::waitUntil(
        [&] { return (tab = page->findChild<ClientProDetailGeneralTab*>()) && tab->enregistrer(); }));
    ASSERT_TRUE(tab) << "tab went while the events ran";
    // Blanks only, which the required check treats as empty.
    test::replaceText(tab->field(u"raison_sociale"_s)->lineEdit(), u"  "_s);
    test::click(tab->enregistrer());
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Champs à corriger | Champs à corriger : Raison sociale"_s); }));
    ASSERT_TRUE(tab) << "tab went while the events ran";
    EXPECT_EQ(tab->field(u"raison_sociale"_s)->error(), u"Le champ « Raison sociale » est requis."_s);
    // Still the one request of the first save, so the faulty form sent nothing.
    EXPECT_EQ(backend.count("PATCH", u"/clients-pro/cp-1"_s), 1);
}

TEST_F(DetailsClientProPageTest, InvoicingNowTellsAnEmptyAnswerAndTheServersOwnRefusal) {
    backend.on("GET", "/clients-pro/cp-1/lignes-encours",
               StandInResponse::json(QJsonArray{accountLigneJson(1)}));
    backend.on("GET", "/factures-b2b/by-resto/r1", StandInResponse::json(QJsonArray{}));
    // A success with an empty body. The page reads it as an invoice issued whose e-mail did not
    // leave, and says so instead of reporting plain success.
    backend.on("POST", "/clients-pro/cp-1/facturer-maintenant", StandInResponse::empty(200));
    open();
    page->selectTab(1);
    QPointer<KitButton> facturer;
    ASSERT_TRUE(test::waitUntil([&] {
        return (facturer = test::findByName<KitButton>(page, u"clientProFacturerNow"_s)) != nullptr;
    }));
    // Watched from before the click: the tab read again builds its button anew, maybe before the
    // lines' second reading is seen here.
    const QPointer<KitButton> before(facturer);
    test::click(facturer);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"E-mail non parti | La facture est émise, mais son lien de paiement en ligne n'a "
            u"pas pu être créé : aucun e-mail n'est parti. Envoyez-la depuis l'onglet "
            u"Factures."_s);
    })) << toasts().join(u'\n').toStdString()
        << " posts " << backend.count("POST", u"/clients-pro/cp-1/facturer-maintenant"_s);
    // The lines are read again.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/clients-pro/cp-1/lignes-encours"_s) == 2; }));

    // Here the server's own message is what the user sees, unlike the status conflict, whose text
    // is replaced by a generic one.
    backend.on("POST", "/clients-pro/cp-1/facturer-maintenant",
               StandInResponse::json(serverError(u"FACTURE_B2B_TVA_VENDEUR_MANQUANTE"_s,
                                                 u"Renseignez le numéro de TVA de l'établissement."_s),
                                     403));
    // The old button must be gone and the new one enabled; a click on either too early would be
    // lost.
    ASSERT_TRUE(test::waitUntil([&] {
        facturer = test::findByName<KitButton>(page, u"clientProFacturerNow"_s);
        return before.isNull() && facturer && facturer->isEnabled();
    }));
    test::click(facturer);
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Erreur | Renseignez le numéro de TVA de l'établissement."_s); }));
}

TEST_F(DetailsClientProPageTest, APaymentWhoseAnswerIsLostIsNotConfirmedAndAClosedYearIsRefused) {
    backend.on("GET", "/clients-pro/cp-1/lignes-encours", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/factures-b2b/by-resto/r1",
               StandInResponse::json(QJsonArray{accountFactureJson(u"f1"_s, u"EMISE"_s)}));
    // The summary says 250.00 while the invoice in the list says 120.00, so the amount proposed in
    // the sheet shows which of the two it was taken from.
    backend.on("GET", "/factures-b2b/f1/paiements",
               StandInResponse::json(QJsonObject{{"facture_id", "f1"},
                                                 {"numero_facture", "FAC-2026-f1"},
                                                 {"statut", "EMISE"},
                                                 {"montant_ttc", 250.0},
                                                 {"montant_paye", 0.0},
                                                 {"montant_restant", 250.0},
                                                 {"paiements", QJsonArray{}}}));
    // A 500 leaves it unknown whether the payment was recorded, which is why the sheet must speak
    // of "non confirmé" and not of a refusal.
    backend.on("POST", "/factures-b2b/f1/marquer-paye",
               StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500));
    open();
    page->selectTab(3);
    ASSERT_TRUE(test::waitUntil([&] { return menuOf(u"FAC-2026-f1"_s) != nullptr; }));
    menuOf(u"FAC-2026-f1"_s)->run(u"Enregistrer un règlement"_s);
    const QPointer sheet = waitForSheet<EnregistrerReglementB2BSheet>();
    ASSERT_NE(sheet, nullptr);
    // The amount left to pay is filled in once the summary has arrived. Typing before that could
    // be overwritten.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->montantField()->text() == u"250.00"_s; }));
    // 250.00 less 100 leaves the 150.00 announced under the field.
    test::replaceText(sheet->montantField(), u"100"_s);
    EXPECT_TRUE(test::waitForText(sheet, u"Règlement partiel : il restera 150,00 € TTC à recevoir."_s));
    test::saveSnapshot(w(), u"client_pro_reglement"_s);
    test::expectNothingClipped(w());
    // A transfer needs its reference.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    EXPECT_TRUE(
        test::waitForText(sheet, u"Référence obligatoire pour un virement"_s, test::TextMatch::Contains));
    // The missing reference stops the payment in the sheet, before any request.
    EXPECT_EQ(backend.count("POST", u"/factures-b2b/f1/marquer-paye"_s), 0);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->referenceField(), u"VIR-42"_s);
    // Counted just before the click, so that the check below only sees a reading caused by the
    // unconfirmed payment.
    const int summaries = backend.count("GET", u"/factures-b2b/f1/paiements"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return hasToastStarting(u"Règlement non confirmé | "_s); }))
        << toasts().join(u'\n').toStdString();
    // After a doubtful answer the summary is read again, since only the server knows whether the
    // payment went through.
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/factures-b2b/f1/paiements"_s) > summaries; }));
    EXPECT_EQ(w()->findChild<EnregistrerReglementB2BSheet*>(), sheet);  // still open, with what was typed
    EXPECT_EQ(sheet->montantField()->text(), u"100"_s);

    // A known code gets the sheet's own explanation; the server's "clos" is not what is expected
    // on screen.
    backend.on("POST", "/factures-b2b/f1/marquer-paye",
               StandInResponse::json(serverError(u"EXERCICE_CLOS"_s, u"clos"_s), 400));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Sends again without retyping: the amount and the reference are still in the sheet from the
    // first attempt.
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return hasToastStarting(u"Règlement refusé | Cette date tombe dans un exercice comptable clôturé"_s);
    }));
    w()->resize(390, 844);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_pro_reglement_390"_s);
    test::expectNothingClipped(w());
}

TEST_F(DetailsClientProPageTest, ACreditNoteRefusedAtIssueLeavesADraftAndLinesOfTwoPagesGoSorted) {
    backend.on("GET", "/clients-pro/cp-1/lignes-encours", StandInResponse::json(QJsonArray{}));
    // 45 lines fill pages of 20, 20 and 5, with indices 0 to 19, 20 to 39 and 40 to 44.
    backend.on("GET", "/factures-b2b/by-resto/r1",
               StandInResponse::json(QJsonArray{accountFactureJson(u"f1"_s, u"EMISE"_s, 45)}));
    int lists = 0;
    // The first reading has no credit note, later ones have the draft. The draft can thus only
    // appear if the sheet reads its list again after the failure.
    backend.on("GET", "/avoirs-b2b/by-facture/f1", [&lists](const test::RecordedRequest&) {
        ++lists;
        return StandInResponse::json(lists == 1 ? QJsonArray{}
                                                : QJsonArray{avoirJson(u"av1"_s, u"BROUILLON"_s)});
    });
    // Issuing takes two requests: this one creates the draft, the next one issues it. Only the
    // second fails, which leaves the draft on the server.
    backend.on("POST", "/avoirs-b2b/selection",
               StandInResponse::json(avoirJson(u"av1"_s, u"BROUILLON"_s), 201));
    backend.on("POST", "/avoirs-b2b/av1/emit", StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500));
    open();
    page->selectTab(3);
    // The button widget and its inner button may come later than the row, so the wait covers the
    // three.
    ASSERT_TRUE(test::waitUntil([&] {
        return menuOf(u"FAC-2026-f1"_s) && w()->findChild<AvoirFactureBouton*>() &&
               w()->findChild<AvoirFactureBouton*>()->button();
    }));
    test::click(w()->findChild<AvoirFactureBouton*>()->button());
    const QPointer sheet = waitForSheet<EmettreAvoirSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChildren<QCheckBox*>().size(), 20);
    // Line indices start at 0, so this is the fourth line of the first page.
    test::click(sheet->findChild<QCheckBox*>(u"avoirLigne_3"_s));
    // Two steps forward reach the last page. The line ticked on the first page must stay chosen
    // although its box is no longer shown.
    sheet->pageSuivante();
    sheet->pageSuivante();
    ASSERT_TRUE(test::waitUntil(
        [&] { return sheet && sheet->findChild<QCheckBox*>(u"avoirLigne_41"_s) != nullptr; }));
    EXPECT_EQ(sheet->findChildren<QCheckBox*>().size(), 5);
    // Ticked as 41 then 40 on purpose: the request must list them in order whatever the order of
    // the clicks.
    test::click(sheet->findChild<QCheckBox*>(u"avoirLigne_41"_s));
    test::click(sheet->findChild<QCheckBox*>(u"avoirLigne_40"_s));
    // Three lines at 1.20 each, the one from the first page included.
    EXPECT_EQ(sheet->totalShown(), u"Montant de l'avoir 3,60 € TTC"_s);
    test::typeText(sheet->motifField(), u"Trois plats non servis"_s);
    test::saveSnapshot(w(), u"client_pro_avoir_sheet"_s);
    test::expectNothingClipped(w());
    test::click(sheet->footer()->primaryButton());
    // Nothing has been sent so far; the requests start once this question is accepted.
    ASSERT_TRUE(test::waitForText(w(), u"Émettre cet avoir ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(test::clickText(modalContent(), u"Émettre l'avoir"_s));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("POST", u"/avoirs-b2b/selection"_s) == 1; }));
    // Indices of the invoice's lines, not positions within a page: 3, 40 and 41, sorted.
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest("POST", "/avoirs-b2b/selection")->body)
                  .object()
                  .value("ligne_indices")
                  .toArray(),
              (QJsonArray{3, 40, 41}));
    ASSERT_TRUE(test::waitUntil([&] { return hasToastStarting(u"L'avoir n'a pas été émis | "_s); }));
    // The sheet stays open, and its list shows the draft left on the server.
    ASSERT_TRUE(test::waitUntil(
        [&] { return sheet && sheet->findChild<QPushButton*>(u"ligneAvoirEmettre"_s) != nullptr; }));
    // A draft can be issued again or abandoned, so both buttons are offered beside it.
    EXPECT_NE(sheet->findChild<QPushButton*>(u"ligneAvoirAbandonner"_s), nullptr);
    EXPECT_TRUE(test::shownText(sheet->findChild<QWidget*>(u"ligneAvoirStatut"_s))
                    .startsWith(u"Brouillon, pas encore émis"_s));
    test::saveSnapshot(w(), u"client_pro_avoir_brouillon"_s);
    w()->resize(390, 844);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_pro_avoir_sheet_390"_s);
    test::expectNothingClipped(w());
}

TEST_F(DetailsClientProPageTest, ASuspensionAnsweredByAConflictAsksForAReason) {
    // On this request a 409 is shown as a missing reason for the dispute, and the server's "non"
    // stays out of sight.
    backend.on("POST", "/relances-clients/factures/i1/deactivate",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 409));
    open();
    page->selectTab(4);
    ASSERT_TRUE(test::waitForText(page, u"Suspendre les relances"_s));
    ASSERT_TRUE(test::clickText(page, u"Suspendre les relances"_s));
    // The reason field may come after the dialog itself, so both are awaited before typing.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && modalContent()->findChild<QPlainTextEdit*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::typeText(modalContent()->findChild<QPlainTextEdit*>(), u"Le client conteste deux couverts"_s);
    test::saveSnapshot(w(), u"client_pro_litige_motif"_s);
    test::click(modalContent()->findChild<TavikSheetFooter*>()->primaryButton());
    // The message is the one for a 409 even though a reason was typed: it follows the server's
    // answer and not the content of the field.
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Erreur | Un motif de litige est obligatoire."_s);
    })) << toasts().join(u'\n').toStdString()
        << " posts " << backend.count("POST", u"/relances-clients/factures/i1/deactivate"_s);
}

TEST_F(DetailsClientProPageTest, AReasonGivenWhileTheTabRebuildsIsStillSent) {
    backend.on("POST", "/relances-clients/factures/i1/deactivate",
               StandInResponse::json(QJsonObject{{"motif", "Le client conteste"}}));
    open();
    // The reminders' settings come once the sheet is open: the tab builds its rows again.
    backend.on("GET", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson()).heldUntilReleased());
    page->selectTab(4);
    ASSERT_TRUE(test::waitForText(page, u"Suspendre les relances"_s));
    ASSERT_TRUE(test::clickText(page, u"Suspendre les relances"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && modalContent()->findChild<QPlainTextEdit*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Watches the row the dialog was opened from. Its destruction is the proof that the tab was
    // rebuilt.
    const QPointer<QWidget> row = page->findChild<QWidget*>(u"factureImpayeeRow"_s);
    // The held request must have reached the back-end before the release, or there would be
    // nothing to let go.
    ASSERT_TRUE(backend.waitForRequests("GET", "/relances-clients/config/r1", 1));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return row.isNull(); }));
    // Typed after the rebuild, so the dialog has to send the reason without the row that opened
    // it.
    test::typeText(modalContent()->findChild<QPlainTextEdit*>(), u"Le client conteste"_s);
    test::click(modalContent()->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(backend.waitForRequests("POST", "/relances-clients/factures/i1/deactivate", 1));
    EXPECT_EQ(backend.lastRequest("POST", "/relances-clients/factures/i1/deactivate")
                  ->jsonObject()
                  .value("motif")
                  .toString(),
              u"Le client conteste"_s);
    // The success is still announced, although the rows were replaced in the meantime.
    EXPECT_TRUE(test::waitUntil([&] { return hasToastStarting(u"Relances suspendues | "_s); }))
        << toasts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavik::clients_pro

namespace tavik::clients_pro {
namespace {

TEST_F(DetailsClientProPageTest, ThePaymentsListShowsTheOnlineOneAndADraftIsAbandonedAfterAQuestion) {
    backend.on("GET", "/clients-pro/cp-1/lignes-encours", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/factures-b2b/by-resto/r1",
               StandInResponse::json(QJsonArray{accountFactureJson(u"f1"_s, u"PARTIELLEMENT_PAYEE"_s)}));
    // An online payment of 70.00. With the cheque of 20.00 below it makes the 90.00 received,
    // which leaves 30.00 of the 120.00 invoice.
    const QJsonObject enLigne{{"id", "p1"},
                              {"id_facture_b2b", "f1"},
                              {"moyen_paiement_recu", "STRIPE"},
                              {"montant_paye", 70.0},
                              {"date_paiement", "2026-03-05T10:00:00Z"},
                              {"source", "STRIPE_WEBHOOK"},
                              {"created_at", "2026-03-05T10:00:05Z"},
                              {"reference", QJsonValue::Null},
                              {"notes", QJsonValue::Null}};
    // Copies the online payment and changes only what sets a cheque entered by hand apart, its
    // reference included.
    QJsonObject cheque = enLigne;
    cheque["id"] = "p2";
    cheque["moyen_paiement_recu"] = "CHEQUE";
    cheque["montant_paye"] = 20.0;
    cheque["source"] = "MANUEL";
    cheque["reference"] = "Chèque 4471";
    backend.on("GET", "/factures-b2b/f1/paiements",
               StandInResponse::json(QJsonObject{{"facture_id", "f1"},
                                                 {"numero_facture", "FAC-2026-f1"},
                                                 {"statut", "PARTIELLEMENT_PAYEE"},
                                                 {"montant_ttc", 120.0},
                                                 {"montant_paye", 90.0},
                                                 {"montant_restant", 30.0},
                                                 {"paiements", QJsonArray{enLigne, cheque}}}));
    int lists = 0;
    // The draft av1 is open at the first reading and abandoned from the second on, while av0 stays
    // issued. The change on screen therefore depends on the list being read again.
    backend.on("GET", "/avoirs-b2b/by-facture/f1", [&lists](const test::RecordedRequest&) {
        ++lists;
        QJsonObject avoir = avoirJson(u"av1"_s, lists == 1 ? u"BROUILLON"_s : u"BROUILLON_ANNULE"_s);
        return StandInResponse::json(QJsonArray{avoir, avoirJson(u"av0"_s, u"EMISE"_s)});
    });
    backend.on("DELETE", "/avoirs-b2b/av1", StandInResponse::empty(204));
    open();
    page->selectTab(3);
    ASSERT_TRUE(test::waitUntil([&] { return menuOf(u"FAC-2026-f1"_s) != nullptr; }));
    menuOf(u"FAC-2026-f1"_s)->run(u"Règlements reçus"_s);
    const QPointer list = waitForSheet<PaiementsFactureB2BSheet>();
    ASSERT_NE(list, nullptr);
    // This wording marks the payment whose source is the webhook, as opposed to the one entered by
    // hand.
    ASSERT_TRUE(test::waitForText(list, u"Encaissement automatique (paiement en ligne)"_s));
    EXPECT_TRUE(test::findByText(list, u"Référence : Chèque 4471"_s));
    EXPECT_TRUE(test::findByText(list, u"30,00 €"_s));
    EXPECT_TRUE(test::findByText(list, u"05/03/2026 • Paiement en ligne (Stripe)"_s));
    test::saveSnapshot(w(), u"client_pro_reglements_recus"_s);
    test::expectNothingClipped(w());
    w()->resize(390, 844);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_pro_reglements_recus_390"_s);
    test::expectNothingClipped(w());
    // Back to the desktop width before the list closes, as the credit note steps that follow are
    // run at that size.
    w()->resize(1280, 800);
    closeTavikModal(list);
    // The list must be gone before the next sheet opens; waitForSheet and modalContent look at the
    // topmost dialog.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));

    // The credit note sheet lists the draft, which is abandoned after a question and then dimmed.
    test::click(w()->findChild<AvoirFactureBouton*>()->button());
    const QPointer sheet = waitForSheet<EmettreAvoirSheet>();
    ASSERT_NE(sheet, nullptr);
    QPointer<QPushButton> abandonner;
    // The button belongs to the draft's row, so it appears only once the credit notes have been
    // read.
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet && ((abandonner = sheet->findChild<QPushButton*>(u"ligneAvoirAbandonner"_s)) != nullptr);
    }));
    test::click(abandonner);
    ASSERT_TRUE(test::waitForText(w(), u"Abandonner ce brouillon ?"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    // Pressed inside the confirmation, which is now on top, and not on the sheet's own button.
    ASSERT_TRUE(test::clickText(modalContent(), u"Abandonner"_s));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("DELETE", u"/avoirs-b2b/av1"_s) == 1; }));
    // Nothing follows the separator, so this toast has a title and an empty description.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Brouillon d'avoir abandonné | "_s); }))
        << toasts().join(u'\n').toStdString();
    // The sheet lists two credit notes and their order is not assumed: one status that starts with
    // the expected words is enough.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!sheet) {
            return false;
        }
        for (QWidget* statut : sheet->findChildren<QWidget*>(u"ligneAvoirStatut"_s)) {
            if (test::shownText(statut).startsWith(u"Brouillon abandonné"_s)) {
                return true;
            }
        }
        return false;
    }));
    // Neither an abandoned draft nor an issued credit note can be issued, so no such button is
    // left.
    EXPECT_EQ(sheet->findChild<QPushButton*>(u"ligneAvoirEmettre"_s), nullptr);
    test::saveSnapshot(w(), u"client_pro_avoirs_liste"_s);
}

// Under real hands: a wheel passing over the profile's lists (none clicked) changes none of them,
// "Enregistrer" sends what the user picked in the popup, and the form comes back from the save
// where the user was.
TEST_F(DetailsClientProPageTest, APassingWheelChangesNoListAndTheSaveSendsThePickedPaymentMethod) {
    backend.on("PATCH", "/clients-pro/cp-1", StandInResponse::json(accountOverviewJson()));
    open();
    QPointer<ClientProDetailGeneralTab> tab;
    ASSERT_TRUE(test::waitUntil([&] {
        tab = page->findChild<ClientProDetailGeneralTab*>();
        return tab && tab->enregistrer() && tab->enregistrer()->isVisible();
    }));
    // Searches the current tab at each call instead of keeping pointers, which could go stale
    // while events run.
    const auto list = [&](const QString& name) { return test::findByName<QComboBox>(tab, name); };
    const QPointer moyen = list(u"clientProProfilMoyen"_s);
    ASSERT_NE(moyen, nullptr);
    QPointer<QScrollArea> scroll;
    // Climbs from the list to the nearest scroll area around it, the one that a passing wheel
    // should move.
    for (QWidget* up = moyen; up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(scroll, nullptr);
    for (const QString& name :
         {u"clientProProfilMoyen"_s, u"clientProProfilFrequence"_s, u"clientProProfilJour"_s}) {
        SCOPED_TRACE(name.toStdString());
        // Brings the list into view with some margin, so that the wheel turns over a widget really
        // on screen.
        scroll->ensureWidgetVisible(list(name), 0, 120);
        const QString before = list(name)->currentText();
        test::turnWheel(list(name), -1);
        test::turnWheel(list(name), 1);
        EXPECT_EQ(list(name)->currentText(), before);
    }
    ASSERT_TRUE(moyen) << "moyen went while the events ran";
    EXPECT_EQ(moyen->currentText(), u"Virement"_s);

    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    scroll->ensureWidgetVisible(moyen, 0, 120);
    // Chosen through the popup as a user would do it, in contrast to the wheel, which must change
    // nothing.
    ASSERT_TRUE(test::pickEntry(moyen, u"Chèque"_s));
    ASSERT_TRUE(tab) << "tab went while the events ran";
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    scroll->ensureWidgetVisible(tab->enregistrer(), 0, 40);
    test::flushEvents();
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    // Read after the events have run, once the scroll to the save button has settled.
    const int scrolled = scroll->verticalScrollBar()->value();
    // At 0 the final check would prove nothing, since a form sent back to the top would give the
    // same value.
    ASSERT_GT(scrolled, 0);
    ASSERT_TRUE(tab) << "tab went while the events ran";
    test::click(tab->enregistrer());
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PATCH", u"/clients-pro/cp-1"_s) == 1; }));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("PATCH", "/clients-pro/cp-1")->body).object();
    // The request carries the code CHEQUE, not the label "Chèque" shown in the list.
    EXPECT_EQ(body.value("moyen_paiement_prefere").toString(), u"CHEQUE"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Enregistré | Modification(s) enregistrée(s) avec succès"_s); }));
    // The profile comes back from the server in a new form: at the same place, not at the top.
    ASSERT_TRUE(test::waitUntil([&] {
        tab = page->findChild<ClientProDetailGeneralTab*>();
        QWidget* save = tab ? tab->enregistrer() : nullptr;
        for (QWidget* up = save; up; up = up->parentWidget()) {
            if (auto* now = qobject_cast<QScrollArea*>(up)) {
                return save->isVisible() && now != scroll && now->verticalScrollBar()->value() == scrolled;
            }
        }
        return false;
    })) << "the form jumped back to the top";
}

}  // namespace
}  // namespace tavik::clients_pro
