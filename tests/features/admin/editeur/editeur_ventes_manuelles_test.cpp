// The publisher's manual sales over the stand-in back-end: the list's filters, chips, empty
// states and layouts, the toasts after a save, deletion, and the sale sheet's VAT proposal,
// checks and bodies.

#include "features/admin/editeur/data/editeur_ventes_manuelles_api.h"
#include "features/admin/editeur/models/editeur_vente_manuelle.h"
#include "features/admin/editeur/pages/editeur_ventes_manuelles_page.h"
#include "features/admin/editeur/widgets/editeur_bandeau_erreur.h"
#include "features/admin/editeur/widgets/editeur_barre_filtres.h"
#include "features/admin/editeur/widgets/editeur_encadre.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_vente_manuelle_sheet.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

const QString kVentesChemin = u"/admin/editeur/ventes-manuelles"_s;

// Amounts travel as strings. The tax follows the mechanism: VENTE_FRANCE gives 20.00 on 100.00 at
// rate 20, any other gives "0" and no rate. A credit note differs only by its flag, its amounts
// staying positive.
QJsonObject venteJson(const QString& id, const QString& libelle, const QString& mecanisme = u"VENTE_FRANCE"_s,
                      bool avoir = false, const QString& devise = u"EUR"_s) {
    QJsonObject v;
    v.insert(u"id"_s, id);
    v.insert(u"date_encaissement"_s, u"2026-11-04"_s);
    v.insert(u"libelle"_s, libelle);
    v.insert(u"client_pays"_s, u"FR"_s);
    v.insert(u"montant_ht"_s, u"100.00"_s);
    v.insert(u"montant_tva"_s, mecanisme == u"VENTE_FRANCE"_s ? u"20.00"_s : u"0"_s);
    v.insert(u"devise"_s, devise);
    v.insert(u"mecanisme"_s, mecanisme);
    v.insert(u"created_at"_s, u"2026-11-04T10:00:00Z"_s);
    v.insert(u"updated_at"_s, u"2026-11-04T10:00:00Z"_s);
    v.insert(u"est_avoir"_s, avoir);
    v.insert(u"numero_facture"_s, u"TAV-2026-101"_s);
    v.insert(u"client_nom"_s, u"Brasserie du Port"_s);
    // The key is there in both cases: a default QJsonValue is a JSON null, not a missing entry.
    v.insert(u"taux"_s, mecanisme == u"VENTE_FRANCE"_s ? QJsonValue(u"20"_s) : QJsonValue());
    return v;
}

// The total is passed apart from the rows, so a test can announce more sales than it lists. The
// VAT total is fixed at 20.00 even for an empty page, and no total before tax is given, which the
// desktop test relies on.
StandInResponse pageVentes(const QList<QJsonObject>& ventes, int total, int offset = 0) {
    QJsonArray items;
    for (const QJsonObject& v : ventes) {
        items.append(v);
    }
    return StandInResponse::json(QJsonObject{
        {"items", items}, {"total", total}, {"offset", offset}, {"limit", 25}, {"total_tva", "20.00"}});
}

// The answer to a creation and also to a correction, with status 201 for both. A null period means
// the sale is attached to none, and the toast then has no period to name.
StandInResponse detailVente(const QJsonObject& vente, const QJsonArray& avertissements = {},
                            const QJsonValue& periode = QJsonValue()) {
    return StandInResponse::json(
        QJsonObject{{"vente", vente}, {"periode", periode}, {"avertissements", avertissements}}, 201);
}

TEST(EditeurVentesManuellesCorpsTest, CreationLeavesBlanksOutAndModificationSendsNull) {
    EditeurVenteManuelleSaisie s;
    s.dateEncaissement = QDate(2026, 11, 4);
    s.libelle = u"Formation"_s;
    // Two spaces stand for a field the user has blanked: they must count as empty, not as an
    // invoice number.
    s.numeroFacture = u"  "_s;
    s.montantHt = u"100"_s;
    const Json creation = s.corpsCreation();
    EXPECT_FALSE(creation.view().contains("numero_facture"));
    EXPECT_FALSE(creation.view().contains("taux"));
    EXPECT_FALSE(creation.view().contains("date_facture"));
    const Json modification = s.corpsModification();
    // On a correction a missing key would leave the stored value alone, so clearing a field needs
    // an explicit null. Testing contains as well tells a null that was sent from a key left out.
    for (const char* cle :
         {"numero_facture", "taux", "date_facture", "client_nom", "client_tva_intra", "notes"}) {
        EXPECT_TRUE(modification.view().contains(cle) && modification.view()[cle].isAbsent()) << cle;
    }
    // Unlike venteJson, this object has neither amounts nor est_avoir. The reader must throw
    // instead of handing back a half-filled sale.
    EXPECT_THROW(EditeurVenteManuelle::fromJson(
                     Json::parse(QJsonDocument(QJsonObject{{"id", "x"},
                                                           {"date_encaissement", "2026-01-01"},
                                                           {"libelle", "x"},
                                                           {"client_pays", "FR"},
                                                           {"devise", "EUR"},
                                                           {"mecanisme", "VENTE_MONDE"},
                                                           {"created_at", "2026-01-01T00:00:00Z"},
                                                           {"updated_at", "2026-01-01T00:00:00Z"}})
                                     .toJson())
                         .view()),
                 JsonReadError);
    // The country handed in heads the options, so the sheet can offer it first.
    EXPECT_EQ(EditeurVenteManuelleSheet::optionsPays(u"XK"_s).first(), u"XK"_s);
}

// The helpers follow an order: demarrer, then ouvrir, then a way to open the sheet. The ones that
// go through fiche() read the sheet without a null check, so they need it open.
class EditeurVentesManuellesTest : public test::StaffScreenTest {
  protected:
    // The date and time are fixed, so the outcome does not depend on the day the tests run.
    void demarrer(QSize taille) { start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0))); }
    EditeurVentesManuellesPage* ouvrir() { return place(new EditeurVentesManuellesPage(scope())); }
    // The sheet is looked up afresh at each call, since it comes and goes during a test. The
    // result is null while none is open.
    EditeurVenteManuelleSheet* fiche() {
        return test::findByName<EditeurVenteManuelleSheet>(w(), u"editeurVenteManuelleSheet"_s);
    }
    // The wait covers both the sheet's creation and its showing. A failed ASSERT in a helper
    // leaves the helper only, not the test that called it.
    void ouvrirNouvelle() {
        test::click(test::findByName<QPushButton>(w(), u"editeurVenteNouvelle"_s));
        ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    }
    void choisir(QComboBox* liste, const QString& texte) {
        const int i = liste->findText(texte);
        ASSERT_GE(i, 0) << texte.toStdString();
        liste->setCurrentIndex(i);
        // Qt emits activated only when a user picks an entry, not when setCurrentIndex is called,
        // so the signal is sent by hand for code that listens to it. A text that is not in the
        // list gives index -1 and stops before this.
        Q_EMIT liste->activated(i);
    }
    QLineEdit* ligne(const QString& cle) { return fiche()->champ(cle)->lineEdit(); }
    // The request must have been recorded already, as the pointer is followed directly: call it
    // once a toast or a wait has shown that the answer came back.
    QJsonObject dernierCorps(const QByteArray& methode, const QString& chemin) {
        return QJsonDocument::fromJson(backend.lastRequest(methode, chemin)->body).object();
    }
    // Looks once, without waiting. It suits a chip that must be missing, where the waiting version
    // would have to run to its timeout.
    bool chipMontreeAussitot(const QString& texte) {
        for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
            if (chip->label() == texte && chip->isVisible()) {
                return true;
            }
        }
        return false;
    }
    // The chips are searched again at each try, because those of the loaded list do not exist
    // before the answer arrives.
    bool chipMontree(const QString& texte) {
        return test::waitUntil([&] {
            for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
                if (chip->label() == texte && chip->isVisible()) {
                    return true;
                }
            }
            return false;
        });
    }
    // Part of the text is enough, so a test may give the title alone or the title and its message
    // joined by a bar.
    bool toastMontre(const QString& texte) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(texte); });
    }
};

TEST_F(EditeurVentesManuellesTest, SalesFilterChipsAndTheTableOnDesktop) {
    backend.on("GET", kVentesChemin, [](const test::RecordedRequest& r) {
        // The three rows cover a plain sale in euros, one in another currency written in lower
        // case, and a credit note.
        return pageVentes({venteJson("v1", "Frais de mise en service"),
                           venteJson("v2", "Support Harbor Grill", "HORS_CHAMP_TERRITORIALITE", false, "usd"),
                           venteJson("v3", "Remboursement formation", "VENTE_FRANCE", true)},
                          3, r.queryItem(u"offset"_s).toInt());
    });
    demarrer({1280, 900});
    EditeurVentesManuellesPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Frais de mise en service"_s));
    EXPECT_TRUE(chipMontree(u"usd"_s));
    EXPECT_TRUE(chipMontree(u"Avoir"_s));
    // The gap before the euro sign is a narrow no-break space; an ordinary space would not match.
    EXPECT_TRUE(test::waitForText(w(), u"0,00\u202f€"_s));  // no "total_ht" in the answer
    // The rows are on screen by now, since the chips above were found, so a single look proves
    // that euros get no chip.
    EXPECT_FALSE(chipMontreeAussitot(u"EUR"_s));
    test::saveSnapshot(w(), u"editeur_ventes_table_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The second list filters on credit notes. "Ventes" must send est_avoir as false, while "Tous"
    // must drop the key: sending false there would still hide the credit notes.
    choisir(page->barre()->liste(1), u"Ventes"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.lastRequest("GET", kVentesChemin)->hasQueryItem(u"est_avoir"_s); }));
    EXPECT_EQ(backend.lastRequest("GET", kVentesChemin)->queryItem(u"est_avoir"_s), u"false"_s);
    EXPECT_EQ(backend.lastRequest("GET", kVentesChemin)->queryItem(u"limit"_s), u"25"_s);
    choisir(page->barre()->liste(1), u"Tous"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.lastRequest("GET", kVentesChemin)->hasQueryItem(u"est_avoir"_s); }));
}

TEST_F(EditeurVentesManuellesTest, CardsOnAPhoneAndTheEmptyStates) {
    backend.on("GET", kVentesChemin, [](const test::RecordedRequest& r) {
        // Only a request filtered by mechanism comes back empty, which separates "nothing matches
        // the filter" from "no sale at all".
        if (r.hasQueryItem(u"mecanisme"_s)) {
            return pageVentes({}, 0);
        }
        return pageVentes({venteJson("v1", "Frais de mise en service"),
                           venteJson("v2", "Support", "AUTOLIQ_PRENEUR_UE", false, "USD")},
                          2);
    });
    demarrer({390, 844});
    EditeurVentesManuellesPage* page = ouvrir();
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(w(), u"editeurVentesCartes"_s) != nullptr; }));
    test::saveSnapshot(w(), u"editeur_ventes_cartes_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    choisir(page->barre()->liste(0), u"Opération exonérée"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucune vente ne correspond"_s));
    // The route is replaced before the filter is lifted. The other way round, the reload could
    // still receive the two sales and the second empty state would never show.
    backend.on("GET", kVentesChemin, pageVentes({}, 0));
    choisir(page->barre()->liste(0), u"Tous"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Aucune vente encaissée hors Stripe"_s));
    test::saveSnapshot(w(), u"editeur_ventes_vide_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// The sheet asks more room than a laptop's window: it is a card inside the window, at most 760
// high, scrolling within, its buttons in view.
TEST_F(EditeurVentesManuellesTest, TheSheetStaysInsideTheWindowWithItsButtonsInView) {
    backend.on("GET", kVentesChemin, pageVentes({}, 0));
    // At 800 high, margins of 24 leave about 752, less than 760, so the margins set the limit. At
    // 1000 they leave about 952, so the maximum height does. The phone size skips these checks and
    // keeps the button ones.
    for (const QSize taille : {QSize(1280, 800), QSize(1280, 1000), QSize(390, 700)}) {
        SCOPED_TRACE(taille.height());
        demarrer(taille);
        ouvrir();
        ASSERT_TRUE(test::waitForText(w(), u"Aucune vente encaissée hors Stripe"_s));
        ouvrirNouvelle();
        // The geometry is read only once the opening animation is over; before that the card may
        // still be moving.
        ASSERT_TRUE(test::waitForAnimations(w()));
        const QList<TavikModalOverlay*> ouverts = TavikModalOverlay::openIn(w());
        ASSERT_EQ(ouverts.size(), 1);
        const QRect carte = ouverts[0]->contentRect();
        EXPECT_EQ(fiche()->geometry(), carte);
        if (taille.width() > 600) {
            EXPECT_GE(carte.top(), 24);
            EXPECT_LE(carte.bottom(), taille.height() - 24);
            EXPECT_LE(carte.height(), EditeurVenteManuelleSheet::kHauteurMax);
        }
        QPushButton* enregistrer = fiche()->footer()->primaryButton();
        EXPECT_EQ(test::whyNotShownWhole(enregistrer), QString());
        // Saving the untouched form does two things: the error shows that the click reached the
        // button, and that an empty amount is refused.
        test::click(enregistrer);
        EXPECT_TRUE(test::waitForText(fiche(), u"Le montant HT est obligatoire."_s));
        // The screen is closed so that the next size starts from a new one.
        stop();
    }
}

TEST_F(EditeurVentesManuellesTest, ANewCreditNoteWithAPlainWarningGivesAnInfoToast) {
    backend.on("GET", kVentesChemin, pageVentes({}, 0));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune vente encaissée hors Stripe"_s));
    ouvrirNouvelle();
    // A new sale opens on the French mechanism at rate 20, and the VAT proposal below counts on
    // both.
    EXPECT_EQ(ligne(u"taux"_s)->text(), u"20"_s);
    EXPECT_EQ(fiche()->choixMecanisme()->valeur(), QVariant(u"VENTE_FRANCE"_s));
    test::replaceText(ligne(u"libelle"_s), u"Remboursement formation"_s);
    test::replaceText(ligne(u"montant_ht"_s), u"100"_s);
    // The proposal is the amount times the rate: 100 at 20 % gives 20.00.
    test::click(fiche()->boutonProposer());
    EXPECT_EQ(ligne(u"montant_tva"_s)->text(), u"20.00"_s);
    // At 20 %, 100.5 would give 20.10, so finding the former 20.00 shows that nothing was worked
    // out.
    test::replaceText(ligne(u"montant_ht"_s), u"100,5"_s);
    test::click(fiche()->boutonProposer());
    EXPECT_EQ(ligne(u"montant_tva"_s)->text(), u"20.00"_s);  // a comma proposes nothing
    test::click(fiche()->caseAvoir());
    backend.on("POST", kVentesChemin,
               detailVente(venteJson("v9", "Remboursement formation", "VENTE_FRANCE", true),
                           QJsonArray{QJsonObject{{"code", "EDITEUR_VENTE_X"},
                                                  {"severite", "AVERTISSEMENT"},
                                                  {"message", "Vérifiez la facture d’origine."}}}));
    test::click(test::findByText<QPushButton>(fiche(), u"Enregistrer la vente"_s));
    ASSERT_TRUE(toastMontre(u"Avoir enregistré | Vérifiez la facture d’origine."_s));
    const QJsonObject corps = dernierCorps("POST", kVentesChemin);
    // The comma that stopped the proposal does not stop the save: 100,5 is sent as 100.5, with a
    // point.
    EXPECT_EQ(corps.value("montant_ht"), u"100.5"_s);
    EXPECT_EQ(corps.value("est_avoir"), true);
    EXPECT_FALSE(corps.contains("numero_facture"));
}

TEST_F(EditeurVentesManuellesTest, TaxUnderAReverseChargeMechanismIsRefusedAndUsdShowsTheAlert) {
    backend.on("GET", kVentesChemin, pageVentes({}, 0));
    demarrer({390, 844});
    ouvrir();
    ouvrirNouvelle();
    test::replaceText(ligne(u"libelle"_s), u"Support"_s);
    test::replaceText(ligne(u"montant_ht"_s), u"100"_s);
    // The button with id 1 picks a mechanism that collects no French VAT, which makes the 12.50
    // typed next contradictory.
    test::click(fiche()->choixMecanisme()->groupe()->button(1));
    test::replaceText(ligne(u"montant_tva"_s), u"12.50"_s);
    choisir(fiche()->selecteurDevise()->liste(), u"USD"_s);
    // Read without a wait: the alert has to appear in the same turn as the choice of currency.
    EXPECT_TRUE(fiche()->alerteDevise()->isVisible());
    test::click(test::findByText<QPushButton>(fiche(), u"Enregistrer la vente"_s));
    ASSERT_TRUE(test::waitForText(fiche(), u"Ce mécanisme ne collecte AUCUNE TVA en France"_s,
                                  test::TextMatch::Contains));
    // The refusal comes from the sheet's own check, before anything is sent.
    EXPECT_EQ(backend.count("POST", kVentesChemin), 0);
    test::saveSnapshot(w(), u"editeur_vente_fiche_usd_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    choisir(fiche()->selecteurDevise()->liste(), u"EUR"_s);
    EXPECT_FALSE(fiche()->alerteDevise()->isVisible());
}

TEST_F(EditeurVentesManuellesTest, EditingSendsAnEmptiedInvoiceNumberAsNullAndDeletionRefusedWhenFiled) {
    const QJsonObject vente = venteJson("v1", "Frais de mise en service");
    backend.on("GET", kVentesChemin, pageVentes({vente}, 1));
    demarrer({1280, 900});
    ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Frais de mise en service"_s));
    test::click(test::findByName<QWidget>(w(), u"editeurVenteLigne"_s));
    ASSERT_TRUE(test::waitUntil([&] { return fiche() != nullptr && fiche()->isVisible(); }));
    EXPECT_TRUE(test::waitForText(fiche(), u"Corriger la vente encaissée"_s));
    // The row was opened with TAV-2026-101 in this field; emptying it is what must reach the
    // server as null.
    test::replaceText(ligne(u"numero_facture"_s), QString());
    // The answer names a period that is not frozen, and its label ends up in the toast after
    // "Rattachée à".
    backend.on("PATCH", kVentesChemin + u"/v1"_s,
               detailVente(vente, {},
                           QJsonObject{{"id", "p11"},
                                       {"libelle", "Novembre 2026"},
                                       {"date_debut", "2026-11-01"},
                                       {"date_fin", "2026-11-30"},
                                       {"statut", "BROUILLON"},
                                       {"est_figee", false}}));
    test::click(test::findByText<QPushButton>(fiche(), u"Enregistrer"_s));
    ASSERT_TRUE(toastMontre(u"Modifications enregistrées | Rattachée à Novembre 2026."_s));
    const QJsonObject corps = dernierCorps("PATCH", kVentesChemin + u"/v1"_s);
    EXPECT_TRUE(corps.contains("numero_facture") && corps.value("numero_facture").isNull());

    // The 409 carries a code for a frozen period, and the page answers with a toast of its own
    // wording, "Période figée".
    backend.on("DELETE", kVentesChemin + u"/v1"_s,
               StandInResponse::json(QJsonObject{{"detail", "Période déposée."},
                                                 {"code", "EDITEUR_VENTE_MANUELLE_PERIODE_FIGEE"}},
                                     409));
    test::click(test::findByName<QWidget>(w(), u"editeurVenteSupprimer"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Supprimer cette vente ?"_s));
    // The search is limited to the top modal, so that the click lands on the confirmation and not
    // on something in the page behind it.
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(toastMontre(u"Période figée"_s));
}

}  // namespace
}  // namespace tavik::editeur
