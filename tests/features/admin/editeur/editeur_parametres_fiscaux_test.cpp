// The publisher's fiscal settings over the stand-in back-end: reading the settings (an unknown
// regime), the banners, the checks and the body of a save, and declaring a periodicity.

#include "features/admin/editeur/models/editeur_parametres_fiscaux.h"
#include "features/admin/editeur/data/editeur_parametres_api.h"
#include "features/admin/editeur/pages/editeur_parametres_fiscaux_page.h"
#include "features/admin/editeur/widgets/editeur_periodicite_sheet.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::editeur {
namespace {

using test::StandInResponse;

// Checks how the fiscal settings are decoded, shown, edited and sent, first on the models alone
// and then on the page with canned replies. In the page tests demarrer registers the replies and
// starts the screen, then ouvrir places the page and waits for its fields. The tests type and
// click like a user, then read the body of the recorded request, since the canned reply does not
// reflect what was typed. Requests and layout advance with the event loop, so a test waits for a
// request, a text or a toast before it checks what follows from it.
const QString kParametresChemin = u"/admin/editeur/parametres-fiscaux"_s;
const QString kSeuilChemin = u"/admin/editeur/periodes-tva/seuil-periodicite"_s;

// With `configure` false the id, SIRET and SIREN are null, as for settings never saved, but the
// monthly periodicity stays, so a chip for the one in force is still expected. The department is
// null unless given, and a null one is enough for the page to warn that no deadline can be
// proposed.
QJsonObject parametresJson(bool configure, const QJsonValue& departement = QJsonValue(),
                           const QJsonValue& forme = QJsonValue(), const QString& regime = u"REEL_NORMAL"_s) {
    return QJsonObject{
        {"est_configure", configure},
        {"regime", regime},
        {"option_debits_ventes", false},
        {"id", configure ? QJsonValue("epf-1") : QJsonValue()},
        {"tva_intra", QJsonValue()},
        {"siret", configure ? QJsonValue("91234567800021") : QJsonValue()},
        {"siren", configure ? QJsonValue("912345678") : QJsonValue()},
        {"departement_service_gestion", departement},
        {"forme_juridique_dgfip", forme},
        {"notes", QJsonValue()},
        {"periodicites", QJsonArray{QJsonObject{{"id", "epr-1"},
                                                {"frequence", "MENSUELLE"},
                                                {"date_effet", "2026-01-01"},
                                                {"motif", "TVA brute passée au-dessus de 4 000 €"},
                                                {"created_at", "2026-01-05T10:00:00Z"}}}},
        {"frequence_courante", "MENSUELLE"}};
}

// The gross VAT of 4870.15 is above the threshold of 4000 and the net of 2950.6 is below it, so
// the two flags differ and the chip has to name the gross one. The threshold travels as a number
// and the yearly amounts as texts, which puts both wire forms through the decoder.
QJsonObject seuilJson() {
    return QJsonObject{{"seuil_eur", 4000},
                       {"lecture_retenue", "TVA brute exigible de l’année civile précédente"},
                       {"reference_legale", "CGI, art. 287"},
                       {"frequence_courante", "MENSUELLE"},
                       {"annees", QJsonArray{QJsonObject{{"annee", 2025.0},
                                                         {"tva_brute_exigible", "4870.15"},
                                                         {"tva_nette_due", "2950.6"},
                                                         {"nb_periodes_prises_en_compte", 4},
                                                         {"depasse_seuil_brute", true},
                                                         {"depasse_seuil_nette", false}}}},
                       {"avertissement", QJsonValue()}};
}

TEST(EditeurParametresDecodageTest, AnUnknownRegimeReadsUnknownAndTheThresholdDefaults) {
    // A regime the client does not know is read as `inconnu` instead of failing the whole read,
    // and the absent list of periodicities is read as empty.
    const EditeurParametresFiscaux p = EditeurParametresFiscaux::fromJson(
        Json::parse(R"({"est_configure":true,"regime":"MICRO","option_debits_ventes":false})").view());
    EXPECT_EQ(p.regime, EditeurRegimeTva::inconnu);
    EXPECT_TRUE(p.periodicites.isEmpty());
    EXPECT_FALSE(p.peutProposerEcheance());
    const EditeurSeuilPeriodicite s = EditeurSeuilPeriodicite::fromJson(
        Json::parse(R"({"lecture_retenue":"x","reference_legale":"y"})").view());
    EXPECT_EQ(s.seuilEur, u"0"_s);
    // A frequency is stricter than a regime: an unknown value throws.
    EXPECT_THROW(EditeurPeriodicite::fromJson(
                     Json::parse(R"({"id":"a","frequence":"ANNUELLE","date_effet":"2026-01-01",)"
                                 R"("created_at":"2026-01-01T00:00:00Z"})")
                         .view()),
                 JsonReadError);
    // A motive made of blanks leaves the key out of the body, rather than sending an empty text or
    // null.
    EXPECT_FALSE(
        EditeurParametresApi::corpsPeriodicite(QDate(2026, 4, 1), EditeurFrequenceTva::mensuelle, u"   "_s)
            .view()
            .contains("motif"));
}

// Holds the steps shared by the page tests: canned replies, opening, typing, and reading back what
// was sent.
class EditeurParametresFiscauxTest : public test::StaffScreenTest {
  protected:
    // The clock is set to 17 December 2026, and the effective date proposed when declaring a
    // periodicity is expected to be that day.
    void demarrer(QSize taille, const QJsonObject& parametres) {
        backend.on("GET", kParametresChemin, StandInResponse::json(parametres));
        backend.on("GET", kSeuilChemin, StandInResponse::json(seuilJson()));
        // A save is answered with the settings first served. A test that needs a refusal registers
        // another reply after this one.
        backend.on("PATCH", kParametresChemin, StandInResponse::json(parametres));
        start({}, taille, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }
    EditeurParametresFiscauxPage* ouvrir() {
        auto* page = place(new EditeurParametresFiscauxPage(scope()));
        // The field lookup gives null until the settings have arrived and the form is built.
        // EXPECT is used because ASSERT does not compile in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return page->champ(u"siret"_s) != nullptr; }));
        return page;
    }
    QJsonObject dernierPatch() {
        // The last request is read without a null check, so call this once a PATCH is known to
        // have arrived, as the tests do with waitForRequests.
        return QJsonDocument::fromJson(backend.lastRequest("PATCH", kParametresChemin)->body).object();
    }
    bool chipMontree(const QString& texte) {
        // The chips are looked up again at each try, because those that depend on a reply do not
        // exist at first. The label alone is not enough: the chip must be visible too.
        return test::waitUntil([&] {
            for (auto* chip : w()->findChildren<admin::AdminStatusChip*>()) {
                if (chip->label() == texte && chip->isVisible()) {
                    return true;
                }
            }
            return false;
        });
    }
    void taper(EditeurParametresFiscauxPage* page, const QString& cle, const QString& texte) {
        // Replaces the whole content of the field, so a value loaded or typed earlier leaves
        // nothing behind.
        test::replaceText(page->champ(cle)->lineEdit(), texte);
    }
};

TEST_F(EditeurParametresFiscauxTest, NeverSavedShowsTheNeutralBannerAndEmptyFieldsSendFiveNulls) {
    demarrer({1280, 900}, parametresJson(false));
    EditeurParametresFiscauxPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Ces paramètres n’ont jamais été enregistrés"_s));
    // This chip depends on the second read, the one of the threshold, so it may come later than
    // the banner.
    ASSERT_TRUE(chipMontree(u"Seuil dépassé (brute)"_s));
    EXPECT_TRUE(chipMontree(u"En vigueur : Mensuelle"_s));
    // The periodicity in force first, then the button that declares a change, then the history.
    {
        auto* bloc = test::findByName<QWidget>(w(), u"editeurParametresPeriodicite"_s);
        ASSERT_NE(bloc, nullptr);
        auto* chip = test::findByName<QWidget>(bloc, u"editeurParametresChipFrequence"_s);
        auto* declarer = test::findByName<QWidget>(bloc, u"editeurParametresDeclarer"_s);
        ASSERT_TRUE(chip && declarer);
        // Both positions are mapped to the block that holds them, since the two widgets may have
        // different parents and their own y values could not be compared.
        EXPECT_LT(chip->mapTo(bloc, QPoint()).y(), declarer->mapTo(bloc, QPoint()).y());
    }
    // Nothing has been edited yet, so the save bar stays hidden.
    EXPECT_FALSE(page->barre()->isVisible());
    test::saveSnapshot(w(), u"editeur_parametres_jamais_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Toggling the switch twice leaves the page dirty.
    test::click(page->interrupteurDebits());
    // The second click brings the switch back to its first value, so this save has no changed
    // value to send, only the fields as they stand.
    test::click(page->interrupteurDebits());
    ASSERT_TRUE(test::waitUntil([&] { return page->barre()->isVisible(); }));
    test::click(page->barre()->saveButton());
    ASSERT_TRUE(backend.waitForRequests("PATCH", kParametresChemin, 1));
    const QJsonObject corps = dernierPatch();
    // The five texts that may be null and the switch: a save sends the whole form, not just what
    // changed.
    EXPECT_EQ(corps.keys().size(), 6);
    for (const char* cle :
         {"tva_intra", "siret", "departement_service_gestion", "forme_juridique_dgfip", "notes"}) {
        // An empty field has to be present and null. An empty string or a missing key would fail
        // here.
        EXPECT_TRUE(corps.contains(QLatin1String(cle)) && corps.value(QLatin1String(cle)).isNull()) << cle;
    }
    EXPECT_EQ(corps.value("option_debits_ventes"), false);
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().join(u'\n').contains(u"Paramètres fiscaux enregistrés"_s); }));
}

TEST_F(EditeurParametresFiscauxTest, SavedWithoutDeadlineFactsWarnsAndTypedValuesAreCleanedBeforeSending) {
    demarrer({390, 844}, parametresJson(true, QJsonValue(), "SOCIETE_HORS_SA"));
    EditeurParametresFiscauxPage* page = ouvrir();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune échéance ne peut être proposée"_s));
    // The SIREN is the first nine digits of the SIRET served: 91234567800021 gives 912345678.
    EXPECT_TRUE(test::waitForText(w(), u"SIREN dérivé : 912345678"_s));
    test::saveSnapshot(w(), u"editeur_parametres_sans_echeance_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Refused before sending.
    taper(page, u"siret"_s, u"123"_s);
    // Both fields are wrong at once, three digits instead of fourteen and one character instead of
    // two or three, so that one press has to show both messages.
    taper(page, u"departement_service_gestion"_s, u"7"_s);
    test::click(page->barre()->saveButton());
    ASSERT_TRUE(test::waitForText(w(), u"Le SIRET doit comporter exactement 14 chiffres."_s));
    EXPECT_TRUE(
        test::waitForText(w(), u"Le département s’écrit sur deux ou trois caractères (75, 2A, 971)."_s));
    // The messages are already on screen, so the press has been handled, and it sent nothing.
    EXPECT_EQ(backend.count("PATCH", kParametresChemin), 0);
    // The spaces go and the fourteen digits remain. In the next field the letter is put in
    // capitals: 2a is sent as 2A.
    taper(page, u"siret"_s, u"912 345 678 00021"_s);
    taper(page, u"departement_service_gestion"_s, u"2a"_s);
    test::click(page->barre()->saveButton());
    ASSERT_TRUE(backend.waitForRequests("PATCH", kParametresChemin, 1));
    EXPECT_EQ(dernierPatch().value("siret"), u"91234567800021"_s);
    EXPECT_EQ(dernierPatch().value("departement_service_gestion"), u"2A"_s);
    // The legal form was not touched and is still sent with its loaded value.
    EXPECT_EQ(dernierPatch().value("forme_juridique_dgfip"), u"SOCIETE_HORS_SA"_s);
}

TEST_F(EditeurParametresFiscauxTest, ARefusedSaveKeepsTheTypedValuesWithTheServerMessage) {
    demarrer({1280, 900}, parametresJson(true, "75", "SOCIETE_HORS_SA"));
    EditeurParametresFiscauxPage* page = ouvrir();
    // Registered once the page is loaded, it takes the place of the successful reply set by
    // demarrer, so only the save is refused. The message shown to the user is the one in "msg".
    backend.on("PATCH", kParametresChemin,
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "tva_intra"}},
                                                                 {"msg", "Numéro de TVA invalide."}}}}},
                   422));
    taper(page, u"tva_intra"_s, u"FRXX"_s);
    test::click(page->barre()->saveButton());
    ASSERT_TRUE(test::waitForText(w(), u"Numéro de TVA invalide."_s));
    // The page stays dirty and the refused text stays in its field, so the user can correct it and
    // save again.
    EXPECT_TRUE(page->modifie());
    EXPECT_EQ(page->champ(u"tva_intra"_s)->text(), u"FRXX"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().join(u'\n').contains(u"Enregistrement impossible"_s); }));
}

TEST_F(EditeurParametresFiscauxTest, DeclaringAPeriodicitySendsItAndReloads) {
    demarrer({1280, 900}, parametresJson(true, "75", "SOCIETE_HORS_SA"));
    // The reply already carries full settings, yet the page is expected to read them again, as the
    // last steps check.
    backend.on("POST", kParametresChemin + u"/periodicites"_s,
               StandInResponse::json(parametresJson(true, "75", "SOCIETE_HORS_SA"), 201));
    EditeurParametresFiscauxPage* page = ouvrir();
    ASSERT_TRUE(test::waitUntil([&] { return page->boutonDeclarer() != nullptr; }));
    test::click(page->boutonDeclarer());
    // The sheet can be destroyed while events run. A QPointer then turns null, which the
    // assertions below catch before the pointer is used again.
    QPointer<EditeurPeriodiciteSheet> fiche;
    ASSERT_TRUE(test::waitUntil([&] {
        fiche = test::findByName<EditeurPeriodiciteSheet>(w(), u"editeurPeriodiciteSheet"_s);
        return fiche != nullptr && fiche->isVisible();
    }));
    // Monthly is in force and the sheet opens on quarterly, the other frequency.
    EXPECT_EQ(fiche->selecteurFrequence()->liste()->currentText(), u"Trimestrielle"_s);
    ASSERT_TRUE(fiche) << "fiche went while the events ran";
    EXPECT_EQ(fiche->boutonDate()->text(), u"Date d’effet : 17/12/2026"_s);
    test::saveSnapshot(w(), u"editeur_periodicite_fiche_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(fiche) << "fiche went while the events ran";
    fiche->champMotif()->setText(u"   "_s);
    // Counted just before the click, so that the reload shows as one more read, whatever number
    // the opening took.
    const int lectures = backend.count("GET", kParametresChemin);
    // The search starts at the sheet, which leaves out the buttons of the page behind it.
    test::click(test::findByText<QPushButton>(fiche, u"Déclarer"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", kParametresChemin + u"/periodicites"_s, 1));
    const QJsonObject corps =
        QJsonDocument::fromJson(backend.lastRequest("POST", kParametresChemin + u"/periodicites"_s)->body)
            .object();
    EXPECT_EQ(corps.value("frequence"), u"TRIMESTRIELLE"_s);
    // The date travels in ISO form, while the button and the toast write it as 17/12/2026.
    EXPECT_EQ(corps.value("date_effet"), u"2026-12-17"_s);
    // The motive held three blanks, and it is left out as in the decoding test.
    EXPECT_FALSE(corps.contains("motif"));
    ASSERT_TRUE(backend.waitForRequests("GET", kParametresChemin, lectures + 1));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().join(u'\n').contains(
            u"Périodicité déclarée | Trimestrielle à compter du 17/12/2026. Les périodes déjà déposées ne bougent pas."_s);
    }));
}

}  // namespace
}  // namespace tavik::editeur
