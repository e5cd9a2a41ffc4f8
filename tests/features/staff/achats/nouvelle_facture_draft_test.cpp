// The entry form's draft without its page: the VAT lines and what they add up to (automatic VAT,
// the HT following the bases, rounding to the cent, lines without VAT, a piece without VAT, a
// credit note net of tax), the checks before a save, the requests, and the purchase already
// entered under the same number.

#include "features/staff/achats/factures/state/nouvelle_facture_draft.h"

#include "support/achats/factures_fixture.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Types into NouvelleFactureDraft as the form would and reads back its texts, amounts, checks and
// requests, with no window or back-end. The draft keeps two kinds of value: texts as the fields
// show them, with a comma, and numbers for totals and requests. Automatic values follow what they
// come from until something is typed over them, and follow again after a reset, so the order of
// calls within a test matters. Each draft is given this same opening day, so no date depends on
// the day the tests run.
const QDate kOuverture(2026, 12, 18);

// The defaults make {u"100"_s} a line of 100 at the standard 20 %. An empty taux stands both for a
// rate not chosen yet and for the regime without VAT; regime tells the two apart.
struct LigneDeSaisie {
    QString base;
    std::optional<QString> taux = u"20"_s;
    AchatRegimeTva regime = AchatRegimeTva::standard;
    std::optional<QString> tvaTapee{};  // typed over the automatic VAT
};

// A new invoice whose lines are typed as a person would: base first, then a typed VAT if any.
NouvelleFactureDraft saisieDeLignes(const QList<LigneDeSaisie>& lignes,
                                    AchatDocumentKind kind = AchatDocumentKind::facture) {
    NouvelleFactureDraft draft(kind, kOuverture);
    // A new draft already has one line, so a line is added from the second one on.
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0) {
            draft.addLigne();
        }
        const std::shared_ptr<LigneTvaDraft>& ligne = draft.lignes().at(i);
        const LigneDeSaisie& l = lignes.at(i);
        // The typed VAT has to come last, as it replaces the automatic one already worked out from
        // the rate and the base.
        draft.applyTaux(ligne, l.regime, l.taux);
        draft.changeBase(ligne, l.base);
        if (l.tvaTapee) {
            draft.typeTva(ligne, *l.tvaTapee);
        }
    }
    return draft;
}

Fournisseur fournisseurDe(const QString& id) {
    return Fournisseur{.id = id, .nom = u"Fournisseur "_s + id};
}

TEST(NouvelleFactureDraftTest, LinesGiveTheirVatTheHtAndWhatIsSent) {
    struct Envoyee {
        double base;
        double tva;
    };
    // One row gives the lines typed and everything they lead to. tvaAffichees and envoyees are in
    // the order of lignes, with one entry for each line, empty lines included.
    struct MontantsCase {
        const char* nom;
        QList<LigneDeSaisie> lignes;
        QStringList tvaAffichees;  // each line's VAT field
        QString ht;                // the HT field, following the bases
        double totalTva;
        QList<Envoyee> envoyees;
    };
    // At 5.5 %, 10.05 gives 0.55275, shown as 0,55. A base of 10.555 counts as 10.56 in the HT and
    // in the request, and its VAT comes to 2.11. A line with a base but no rate adds its base to
    // the HT and nothing to the VAT, and its VAT field stays empty instead of showing 0,00.
    const QList<MontantsCase> cases{
        {"one line at 20 %", {{u"100"_s}}, {u"20,00"_s}, u"100,00"_s, 20.0, {{100.0, 20.0}}},
        {"5.5 % rounded half up to the cent",
         {{u"10,05"_s, u"5.5"_s}},
         {u"0,55"_s},
         u"10,05"_s,
         0.55,
         {{10.05, 0.55}}},
        {"a base typed to the tenth of a cent",
         {{u"10,555"_s}},
         {u"2,11"_s},
         u"10,56"_s,
         2.11,
         {{10.56, 2.11}}},
        {"two rates add up",
         {{u"100"_s}, {u"50"_s, u"5.5"_s}},
         {u"20,00"_s, u"2,75"_s},
         u"150,00"_s,
         22.75,
         {{100.0, 20.0}, {50.0, 2.75}}},
        {"a line without VAT beside a standard one",
         {{u"100"_s}, {u"30"_s, std::nullopt, AchatRegimeTva::aucune}},
         {u"20,00"_s, u"0,00"_s},
         u"130,00"_s,
         20.0,
         {{100.0, 20.0}, {30.0, 0.0}}},
        {"a typed VAT stays as typed",
         {{u"100"_s, u"20"_s, AchatRegimeTva::standard, u"19,99"_s}},
         {u"19,99"_s},
         u"100,00"_s,
         19.99,
         {{100.0, 19.99}}},
        // The empty line counts in no total but is sent (and refused by the checks).
        {"an empty line beside a filled one",
         {{u"100"_s}, {u""_s}},
         {u"20,00"_s, u""_s},
         u"100,00"_s,
         20.0,
         {{100.0, 20.0}, {0.0, 0.0}}},
        {"no base yet", {{u""_s}}, {u""_s}, u""_s, 0.0, {{0.0, 0.0}}},
        {"no rate chosen", {{u"100"_s, std::nullopt}}, {u""_s}, u"100,00"_s, 0.0, {{100.0, 0.0}}},
    };
    for (const MontantsCase& c : cases) {
        SCOPED_TRACE(c.nom);
        const NouvelleFactureDraft draft = saisieDeLignes(c.lignes);
        ASSERT_EQ(draft.lignes().size(), c.tvaAffichees.size());
        for (qsizetype i = 0; i < c.tvaAffichees.size(); ++i) {
            EXPECT_EQ(draft.lignes().at(i)->tvaTexte, c.tvaAffichees.at(i)) << "line " << i;
        }
        EXPECT_EQ(draft.htTexte(), c.ht);
        EXPECT_FALSE(draft.htSaisiManuellement());
        EXPECT_DOUBLE_EQ(draft.totalTva(), c.totalTva);
        // The effective HT is optional, hence the fallback to 0.0. The lines sent are compared one
        // by one with those of the form, so an empty line must keep its place as 0 and 0.
        const QList<AchatLigneTvaRequest> envoi =
            draft.lignesPourEnvoi(draft.montantHtEffectif().value_or(0.0));
        ASSERT_EQ(envoi.size(), c.envoyees.size());
        for (qsizetype i = 0; i < envoi.size(); ++i) {
            EXPECT_DOUBLE_EQ(envoi.at(i).baseHt, c.envoyees.at(i).base) << "line " << i;
            EXPECT_DOUBLE_EQ(envoi.at(i).montantTva, c.envoyees.at(i).tva) << "line " << i;
        }
    }
}

TEST(NouvelleFactureDraftTest, TheHtFollowsTheBasesUntilTypedAndTheLastLineStays) {
    NouvelleFactureDraft draft = saisieDeLignes({{u"100"_s}, {u"50"_s}});
    // Typing the HT detaches it from the bases: raising the first base from 100 to 200 leaves 140
    // in place. resetHt() attaches it again and gives 200 + 50 = 250.
    draft.editHt(u"140"_s);
    EXPECT_TRUE(draft.htSaisiManuellement());
    draft.changeBase(draft.lignes().at(0), u"200"_s);
    EXPECT_EQ(draft.htTexte(), u"140"_s);
    EXPECT_EQ(draft.montantHtEffectif(), 140.0);
    draft.resetHt();
    EXPECT_EQ(draft.htTexte(), u"250,00"_s);
    // An emptied HT follows the bases again.
    draft.editHt(u"9"_s);
    // The 9 detaches the HT first, so that the blanks have something to undo.
    draft.editHt(u"  "_s);
    EXPECT_FALSE(draft.htSaisiManuellement());
    EXPECT_EQ(draft.montantHtEffectif(), 250.0);

    // removeLigne() tells whether the line went. The second one goes and takes its 50 out of the
    // HT; the one left is refused and stays.
    EXPECT_TRUE(draft.removeLigne(draft.lignes().at(1)));
    EXPECT_EQ(draft.htTexte(), u"200,00"_s);
    EXPECT_FALSE(draft.removeLigne(draft.lignes().at(0)));
    EXPECT_EQ(draft.lignes().size(), 1);

    // The padlock opened keeps a typed VAT when the base moves; closed again, the VAT follows.
    const std::shared_ptr<LigneTvaDraft> ligne = draft.lignes().at(0);
    draft.toggleCadenas(ligne);
    // 41 is 20 % of neither 200 nor 300, so the check after the base moves can tell a kept VAT
    // from one worked out again. Closing the padlock then gives 300 x 20 % = 60.
    draft.typeTva(ligne, u"41"_s);
    draft.changeBase(ligne, u"300"_s);
    EXPECT_EQ(ligne->tvaTexte, u"41"_s);
    draft.toggleCadenas(ligne);
    EXPECT_EQ(ligne->tvaTexte, u"60,00"_s);
    // A rate without VAT closes the padlock and zeroes the VAT.
    draft.toggleCadenas(ligne);
    draft.applyTaux(ligne, AchatRegimeTva::aucune, std::nullopt);
    EXPECT_TRUE(ligne->autoCalcul());
    EXPECT_EQ(ligne->tvaTexte, u"0,00"_s);
}

TEST(NouvelleFactureDraftTest, APieceWithoutVatAndACreditNoteNetOfTax) {
    // Without VAT the lines are ignored: the HT is the only line, without VAT.
    NouvelleFactureDraft sansTva = saisieDeLignes({{u"100"_s}});
    sansTva.setTvaApplicable(false);
    EXPECT_EQ(sansTva.htTexte(), u"100,00"_s);  // the sum it showed stays
    sansTva.editHt(u"80"_s);
    // The line typed at 100 with 20 % plays no part here: the calculation gets one line made from
    // the HT of 80, under the regime without VAT.
    const QList<AchatLigneTvaRequest> calcul = sansTva.lignesPourCalcul();
    ASSERT_EQ(calcul.size(), 1);
    EXPECT_EQ(calcul.first().baseHt, 80.0);
    EXPECT_EQ(calcul.first().regime, AchatRegimeTva::aucune);
    ASSERT_EQ(sansTva.lignesPourEnvoi(80.0).size(), 1);
    EXPECT_EQ(sansTva.lignesPourEnvoi(80.0).first().montantTva, 0.0);
    // Switching VAT back on brings back the line as it was typed, with its 20.00 of VAT: it had
    // been set aside, not erased.
    sansTva.setTvaApplicable(true);
    EXPECT_EQ(sansTva.lignesPourCalcul().size(), 1);
    EXPECT_EQ(sansTva.lignesPourCalcul().first().montantTva, 20.0);

    // Net of tax: no line, the TTC is the HT, no warning, no TTC to check.
    NouvelleFactureDraft avoir = saisieDeLignes({{u"100"_s}}, AchatDocumentKind::avoir);
    // The mode is chosen first so that the next step can be seen to clear it, since a credit note
    // net of tax has no VAT to pay back.
    avoir.chooseReversementMode(AchatTvaReversementMode::reversementLigne15);
    avoir.toggleNetDeTaxe(true);
    EXPECT_TRUE(avoir.netDeTaxe());
    EXPECT_EQ(avoir.tvaReversementMode(), std::nullopt);
    EXPECT_EQ(avoir.ttcTexte(), u"100,00"_s);
    // The TTC copies the HT field's text as it stands, so it reads "90" and not "90,00".
    avoir.editHt(u"90"_s);
    EXPECT_EQ(avoir.ttcTexte(), u"90"_s);
    EXPECT_TRUE(avoir.lignesPourEnvoi(90.0).isEmpty());
    EXPECT_EQ(avoir.avertissementCoherence(), std::nullopt);
    avoir.resolveFournisseur(fournisseurDe(u"f1"_s));
    EXPECT_TRUE(avoir.validate().isEmpty());
    // The request follows the same rules: the TTC is the HT of 90, and neither the reversement
    // mode nor a due date goes with it.
    const CreationProclamee creation = avoir.buildCreation(false, u"r1"_s, std::nullopt);
    EXPECT_EQ(creation.type, u"AVOIR"_s);
    EXPECT_EQ(creation.montantTtc, 90.0);
    EXPECT_EQ(creation.avoirNetDeTaxe, std::optional<bool>(true));
    EXPECT_EQ(creation.tvaReversementMode, std::nullopt);
    EXPECT_EQ(creation.dateEcheance, std::nullopt);
}

TEST(NouvelleFactureDraftTest, TheCoherenceWarningAndTheChecksBeforeASave) {
    NouvelleFactureDraft draft = saisieDeLignes({{u"100"_s}, {u"50"_s, u"5.5"_s}});
    EXPECT_EQ(draft.avertissementCoherence(), std::nullopt);  // no TTC yet
    // 100 + 20 + 50 + 2.75 = 172.75, so this TTC agrees with the lines. The 170 typed next is 2.75
    // short and brings the warning.
    draft.editTtc(u"172,75"_s);
    EXPECT_EQ(draft.avertissementCoherence(), std::nullopt);
    draft.editTtc(u"170"_s);
    EXPECT_TRUE(draft.avertissementCoherence().has_value());

    // cles lists the keys under which validate() files its messages, one for each field refused;
    // an empty list means the draft can be saved.
    struct ChecksCase {
        const char* nom;
        QList<LigneDeSaisie> lignes;
        QString ttc;
        bool avecFournisseur;
        QStringList cles;
    };
    // A typed base of zero satisfies the line but leaves an HT of 0, so "ht" alone is refused.
    // With nothing typed, the HT and the line are both refused. An empty second line is refused
    // even though the HT of 100 is valid.
    const QList<ChecksCase> cases{
        {"complete", {{u"100"_s}}, u"120"_s, true, {}},
        {"no supplier, no TTC", {{u"100"_s}}, u""_s, false, {u"fournisseur"_s, u"ttc"_s}},
        {"a TTC of zero", {{u"100"_s}}, u"0"_s, true, {u"ttc"_s}},
        {"an empty second line", {{u"100"_s}, {u""_s}}, u"120"_s, true, {u"ligne-ligne-2"_s}},
        {"nothing typed", {{u""_s}}, u"120"_s, true, {u"ht"_s, u"ligne-ligne-1"_s}},
        {"a base of zero", {{u"0"_s}}, u"120"_s, true, {u"ht"_s}},
    };
    for (const ChecksCase& c : cases) {
        SCOPED_TRACE(c.nom);
        NouvelleFactureDraft d = saisieDeLignes(c.lignes);
        d.editTtc(c.ttc);
        if (c.avecFournisseur) {
            d.applyFournisseur(fournisseurDe(u"f1"_s));
        }
        QStringList cles = d.validate().keys();
        // Sorting makes the comparison independent of the order validate() files its messages in,
        // so the expected keys have to be written in alphabetical order.
        cles.sort();
        EXPECT_EQ(cles, c.cles);
    }

    // A due date before the issue date is refused on an invoice.
    NouvelleFactureDraft echeance = saisieDeLignes({{u"100"_s}});
    echeance.editTtc(u"120"_s);
    echeance.applyFournisseur(fournisseurDe(u"f1"_s));
    // No issue date was chosen, so it is still the opening day and this due date falls one day
    // before it.
    echeance.chooseDateEcheance(kOuverture.addDays(-1));
    EXPECT_EQ(echeance.validate().value(u"dateEcheance"_s),
              u"L'échéance ne peut pas précéder la date d'émission."_s);
}

TEST(NouvelleFactureDraftTest, DatesMoveTheVatPeriodUntilItIsChosen) {
    NouvelleFactureDraft facture(AchatDocumentKind::facture, kOuverture);
    // The due date starts 30 days after the opening day, and 18 December plus 30 days is 17
    // January. The VAT period is held as the first day of its month.
    EXPECT_EQ(facture.dateEcheance(), QDate(2027, 1, 17));
    EXPECT_EQ(facture.periodeTva(), QDate(2026, 12, 1));
    facture.chooseDateEmission(QDate(2026, 11, 20));
    EXPECT_EQ(facture.periodeTva(), QDate(2026, 11, 1));
    // A chosen period is brought back to the first of its month, so 15 October becomes 1 October.
    // From then on the issue date no longer moves it, until resetPeriodeTva() returns it to that
    // date's month, September by now.
    facture.applyPeriodeTva(QDate(2026, 10, 15));
    facture.chooseDateEmission(QDate(2026, 9, 3));
    EXPECT_EQ(facture.periodeTva(), QDate(2026, 10, 1));
    facture.resetPeriodeTva();
    EXPECT_EQ(facture.periodeTva(), QDate(2026, 9, 1));

    // A credit note's period is the month it was received, whatever its date.
    NouvelleFactureDraft avoir(AchatDocumentKind::avoir, kOuverture);
    avoir.chooseDateEmission(QDate(2026, 9, 3));
    EXPECT_EQ(avoir.periodeTva(), QDate(2026, 12, 1));
    avoir.applyPeriodeTva(QDate(2026, 10, 15));
    // The reset returns to December, the month the draft was opened in, and not to September, the
    // month of the issue date.
    avoir.resetPeriodeTva();
    EXPECT_EQ(avoir.periodeTva(), QDate(2026, 12, 1));
    EXPECT_FALSE(avoir.echeanceEnregistree());
}

TEST(NouvelleFactureDraftTest, TheSamePurchaseAlreadyEntered) {
    // One row gives a lookup answer and what the draft makes of it: the duplicate's id, the number
    // shown with it and the id of the invoice suggested for linking. A number is expected even
    // without a duplicate, in which case it is the typed one.
    struct DoublonCase {
        const char* nom;
        bool edition;  // correcting purchase a1
        AchatExists reponse;
        bool origineChoisie;
        std::optional<QString> doublon;
        QString numeroAffiche;
        std::optional<QString> suggestion;
    };
    const FactureOrigineSuggeree f7{.achatId = u"a7"_s, .numeroFacture = u"F-7"_s};
    const QList<DoublonCase> cases{
        {"another purchase, with the server's spelling",
         false,
         {.exists = true, .achatId = u"a9"_s, .numeroFacture = u"f-12"_s},
         false,
         u"a9"_s,
         u"f-12"_s,
         std::nullopt},
        {"another purchase, the typed number",
         false,
         {.exists = true, .achatId = u"a9"_s},
         false,
         u"a9"_s,
         u"F-12"_s,
         std::nullopt},
        {"the purchase being corrected",
         true,
         {.exists = true, .achatId = u"a1"_s},
         false,
         std::nullopt,
         u"F-12"_s,
         std::nullopt},
        {"another purchase while correcting",
         true,
         {.exists = true, .achatId = u"a9"_s},
         false,
         u"a9"_s,
         u"F-12"_s,
         std::nullopt},
        {"none, an invoice to correct suggested",
         false,
         {.exists = false, .factureOrigineSuggeree = f7},
         false,
         std::nullopt,
         u"F-12"_s,
         u"a7"_s},
        {"suggested while one is chosen",
         false,
         {.exists = false, .factureOrigineSuggeree = f7},
         true,
         std::nullopt,
         u"F-12"_s,
         std::nullopt},
    };
    for (const DoublonCase& c : cases) {
        SCOPED_TRACE(c.nom);
        // Giving the stored piece a1 turns the draft into a correction. An answer naming a1 is
        // then the piece itself and no duplicate, while a9 still is one.
        NouvelleFactureDraft draft(
            AchatDocumentKind::avoir, kOuverture,
            c.edition ? std::optional<Facture>(test::brouillonProclame({{"type", "AVOIR"}})) : std::nullopt);
        // The blanks around the number must go: numeroFacture() has to give "F-12", the number
        // expected whenever the answer brings no spelling of its own.
        draft.setNumeroTexte(u" F-12 "_s);
        if (c.origineChoisie) {
            // The invoice is chosen before the answer arrives, which must then hold its suggestion
            // back.
            draft.chooseFactureOrigine(FactureOrigineChoisie{u"a3"_s, u"F-3"_s});
        }
        draft.applyExists(c.reponse, *draft.numeroFacture());
        EXPECT_EQ(draft.doublonAchatId(), c.doublon);
        EXPECT_EQ(draft.doublonSignale(), c.doublon.has_value());
        EXPECT_EQ(draft.numeroDoublon(), c.numeroAffiche);
        EXPECT_EQ(
            draft.origineSuggeree() ? std::optional<QString>(draft.origineSuggeree()->achatId) : std::nullopt,
            c.suggestion);
        // Without a supplier or number to look with, what was shown goes.
        EXPECT_EQ(draft.clearDoublon(), c.doublon || c.suggestion);
        EXPECT_FALSE(draft.doublonSignale());
        // clearDoublon() tells whether there was something to remove, so a second call in a row
        // returns false.
        EXPECT_FALSE(draft.clearDoublon());
    }
}

TEST(NouvelleFactureDraftTest, TheElectronicInvoicesPurchaseAndTheSuggestedInvoice) {
    DocumentStock document;
    document.facturxExistingAchatId = u"a5"_s;
    document.facturxPreview = FacturXUploadPreview{.numeroFacture = u"FX-1"_s};
    NouvelleFactureDraft draft(AchatDocumentKind::avoir, kOuverture);
    // This duplicate comes from the stored document and not from a lookup by number, so it brings
    // its own id and number, a5 and FX-1. A duplicate found by number then takes precedence, and
    // a9 and F-12 are shown instead.
    ASSERT_TRUE(draft.noteAchatExistant(document));
    EXPECT_TRUE(draft.doublonSignale());
    EXPECT_EQ(draft.achatDoublonId(), u"a5"_s);
    EXPECT_EQ(draft.numeroDoublon(), u"FX-1"_s);
    // A duplicate by number is the one shown.
    draft.setNumeroTexte(u"F-12"_s);
    draft.applyExists({.exists = true, .achatId = u"a9"_s}, u"F-12"_s);
    EXPECT_EQ(draft.achatDoublonId(), u"a9"_s);
    EXPECT_EQ(draft.numeroDoublon(), u"F-12"_s);
    // A document that names no existing purchase is nothing to note, hence false.
    EXPECT_FALSE(draft.noteAchatExistant(DocumentStock{}));

    // The suggested invoice is linked; a supplier changed drops the link, the same one keeps it.
    draft.applyFournisseur(fournisseurDe(u"f1"_s));
    // The supplier is set before the answer and the link, because the steps below compare later
    // suppliers with it: f1 again keeps the link to a7, f2 drops it.
    draft.applyExists({.factureOrigineSuggeree = FactureOrigineSuggeree{.achatId = u"a7"_s}}, u"F-12"_s);
    ASSERT_TRUE(draft.linkOrigineSuggeree());
    EXPECT_EQ(draft.factureOrigine()->achatId, u"a7"_s);
    EXPECT_FALSE(draft.linkOrigineSuggeree());
    draft.applyFournisseur(fournisseurDe(u"f1"_s));
    EXPECT_TRUE(draft.factureOrigine().has_value());
    draft.applyFournisseur(fournisseurDe(u"f2"_s));
    EXPECT_FALSE(draft.factureOrigine().has_value());
}

TEST(NouvelleFactureDraftTest, ACorrectionStartsFromTheStoredPieceAndSendsWhatChanged) {
    // The lines are stored out of order: the 50 has rank 2 and the 51 has rank 1. The draft must
    // sort them by rank, which puts the 20 % line first and the base of 50 second.
    const Facture piece = test::brouillonProclame(
        {{"type", "AVOIR"},
         {"numero_bon_commande", "BC-4"},
         {"bon_commande_id", "bc4"},
         {"lignes_tva", QJsonArray{test::ligneTvaJson(50, 2.75, "STANDARD", 5.5, 2),
                                   test::ligneTvaJson(51, 10.2, "STANDARD", 20, 1)}}});
    NouvelleFactureDraft draft(AchatDocumentKind::avoir, kOuverture, piece);
    EXPECT_TRUE(draft.estEdition());
    EXPECT_EQ(draft.fournisseurId(), u"f1"_s);
    EXPECT_EQ(draft.fournisseurLibelle(), u"Metro"_s);
    EXPECT_EQ(draft.bonCommandeLibelle(), u"BC-4"_s);
    EXPECT_EQ(draft.numeroTexte(), u"F-0001"_s);
    EXPECT_EQ(draft.htTexte(), u"101,00"_s);
    // The stored HT counts as typed, so moving a base would leave it alone until resetHt().
    EXPECT_TRUE(draft.htSaisiManuellement());
    ASSERT_EQ(draft.lignes().size(), 2);
    EXPECT_EQ(draft.lignes().at(0)->taux, u"20"_s);  // in their stored order
    EXPECT_EQ(draft.lignes().at(1)->baseTexte, u"50,00"_s);
    // Its lines lock the mention "net of tax".
    EXPECT_TRUE(draft.netDeTaxeVerrouille());

    // A field of the correction can carry a value, ask for the stored one to be erased through
    // effacer, or do neither. Nothing was changed here, so nothing is erased and no period is
    // sent, while the order's id still goes with its stored value.
    CorrectionProclamee inchangee = draft.buildCorrection(piece);
    EXPECT_EQ(inchangee.periodeTva, std::nullopt);
    EXPECT_EQ(inchangee.bonCommandeId.valeur, u"bc4"_s);
    EXPECT_FALSE(inchangee.achatOrigineId.effacer);
    EXPECT_FALSE(inchangee.tvaReversementMode.effacer);
    EXPECT_EQ(inchangee.avoirNetDeTaxe, std::nullopt);

    // A number left blank is sent as a request to erase the stored one, not as blank text.
    draft.setNumeroTexte(u"  "_s);
    draft.applyPeriodeTva(QDate(2026, 11, 2));
    // Moving from supplier f1 to f2 also erases the link to order bc4, as the checks below show.
    draft.applyFournisseur(fournisseurDe(u"f2"_s));
    const CorrectionProclamee changee = draft.buildCorrection(piece);
    EXPECT_TRUE(changee.numeroFacture.effacer);
    EXPECT_EQ(changee.periodeTva, QDate(2026, 11, 1));
    EXPECT_EQ(changee.fournisseurId, u"f2"_s);
    EXPECT_TRUE(changee.bonCommandeId.effacer);
    EXPECT_TRUE(changee.achatOrigineId.effacer);  // a credit note's link goes with its supplier
    ASSERT_TRUE(changee.lignesTva.has_value());
    // The two VAT lines go together as a whole list, although neither was edited.
    EXPECT_EQ(changee.lignesTva->size(), 2);
}

TEST(NouvelleFactureDraftTest, TheSuppliersLastInvoiceGivesItsRatesAndPaymentDelay) {
    // echeance is the due date expected after the copy, and reprise is what copyVentilation()
    // returns: whether the last invoice's payment delay was taken over. The rates are copied in
    // every row, even when the delay is not.
    struct VentilationCase {
        const char* nom;
        AchatDocumentKind kind;
        QString echeanceDerniere;  // the last invoice was issued on 2026-12-01
        bool echeanceChoisie;
        bool reprise;
        QDate echeance;
    };
    // From 1 December to 15 January is 45 days, which is then counted from the opening day. The
    // delay to 15 January 2028 is 410 days, over a year, and the same day gives 0; both are turned
    // down and the starting 30 days stay. The credit note keeps its 30 days whatever the delay.
    const QList<VentilationCase> cases{
        {"45 days", AchatDocumentKind::facture, u"2027-01-15"_s, false, true, kOuverture.addDays(45)},
        {"the due date chosen here stays", AchatDocumentKind::facture, u"2027-01-15"_s, true, false,
         QDate(2027, 2, 1)},
        {"more than a year", AchatDocumentKind::facture, u"2028-01-15"_s, false, false,
         kOuverture.addDays(30)},
        {"the same day", AchatDocumentKind::facture, u"2026-12-01"_s, false, false, kOuverture.addDays(30)},
        {"a credit note", AchatDocumentKind::avoir, u"2027-01-15"_s, false, false, kOuverture.addDays(30)},
    };
    for (const VentilationCase& c : cases) {
        SCOPED_TRACE(c.nom);
        NouvelleFactureDraft draft(c.kind, kOuverture);
        if (c.echeanceChoisie) {
            draft.chooseDateEcheance(QDate(2027, 2, 1));
        }
        // The copy is made while no line has been filled in, so no typed amount is at stake.
        ASSERT_TRUE(draft.lignesToutesVides());
        const Facture derniere = test::brouillonProclame(
            {{"date_echeance", c.echeanceDerniere},
             {"lignes_tva", QJsonArray{test::ligneTvaJson(10, 2, "STANDARD", 20, 1),
                                       test::ligneTvaJson(10, 0, "AUCUNE", QJsonValue(), 2)}}});
        EXPECT_EQ(draft.copyVentilation(derniere), c.reprise);
        EXPECT_EQ(draft.dateEcheance(), c.echeance);
        // The draft's single empty line has become two, one for each line of the last invoice.
        ASSERT_EQ(draft.lignes().size(), 2);
        // Rates and regimes only: the amounts are left to type.
        EXPECT_EQ(draft.lignes().at(0)->taux, u"20"_s);
        EXPECT_EQ(draft.lignes().at(0)->baseTexte, QString());
        EXPECT_EQ(draft.lignes().at(1)->regime, AchatRegimeTva::aucune);
        // A line without VAT shows 0,00 before it has a base, since its VAT does not depend on
        // one. The HT stays empty, as there is no base to add up.
        EXPECT_EQ(draft.lignes().at(1)->tvaTexte, u"0,00"_s);
        EXPECT_EQ(draft.htTexte(), QString());
    }
}

}  // namespace
}  // namespace tavik::achats
