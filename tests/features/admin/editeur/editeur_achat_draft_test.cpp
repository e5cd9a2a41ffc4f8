// The purchase piece's draft without its page: the lines a new one starts from, the totals carried
// over, the checks under the totals, the reasons that become required, the reception date proposed
// once, the supplier's currency, and the one request that saves the draft against the stored piece.

#include "features/admin/editeur/models/editeur_achat_draft.h"
#include "features/admin/editeur/models/editeur_fournisseur.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavik::editeur {
namespace {

using namespace Qt::StringLiterals;

// Builds one line exactly as a user would have typed it: the texts are stored without being
// parsed, so a caller can pass a comma, a grouping space or something unreadable. The id comes
// from the base text, so two lines with the same base in one draft would share an id.
EditeurLigneTvaDraft ligne(const QString& base, const QString& tva, const QString& taux = u"20"_s) {
    EditeurLigneTvaDraft l(u"l-"_s + base, EditeurNatureAchat::services, EditeurRegimeLigneTva::standard);
    l.baseHtTexte = base;
    l.montantTvaTexte = tva;
    l.tauxTexte = taux;
    return l;
}

// The stored piece the tests below start from. Its amounts are written with a point and agree with
// each other (100.50 + 20.10 = 120.60), and its single line carries the same sums, so any gap or
// change a test sees comes from what that test alters. The reception date, notes, reasons and
// original purchase stay unset, and the request test relies on that to see them cleared.
EditeurAchat achatStocke() {
    EditeurAchat a;
    a.id = u"achat-1"_s;
    // The surrounding spaces are needed: filling the draft keeps them, while the request sends the
    // number trimmed.
    a.numero = u" F-2026-17 "_s;
    a.statutSaisie = EditeurStatutSaisie::brouillon;
    a.dateFacture = QDate(2026, 10, 1);
    a.fournisseurId = u"fournisseur-1"_s;
    a.mecanisme = EditeurMecanismeTva::autoliqServiceEtranger;
    a.montantHtEur = u"100.50"_s;
    a.montantTvaEur = u"20.10"_s;
    a.montantTtcEur = u"120.60"_s;
    a.coefficientAdmission = u"1"_s;
    a.coefficientAssujettissement = u"1"_s;
    EditeurAchatLigneTva l;
    l.id = u"ligne-1"_s;
    l.baseHt = u"100.50"_s;
    l.montantTva = u"20.10"_s;
    l.taux = u"20"_s;
    l.regime = EditeurRegimeLigneTva::autoliquidee;
    // A line confirmed by the user is what lets the confirmations test see one being dropped.
    l.origineDecision = EditeurOrigineDecision::confirmeeUtilisateur;
    a.lignesTva = {l};
    return a;
}

// Only a French purchase and an out-of-scope one have a regime of their own here. The other
// mechanisms, the unknown one included, give a reverse-charged line.
TEST(EditeurAchatDraft, ANewLineTakesThePiecesNatureAndTheRegimeItsMechanismImplies) {
    const struct {
        EditeurMecanismeTva mecanisme;
        EditeurRegimeLigneTva regime;
    } cas[] = {
        {EditeurMecanismeTva::achatFrance, EditeurRegimeLigneTva::standard},
        {EditeurMecanismeTva::horsChamp, EditeurRegimeLigneTva::aucune},
        {EditeurMecanismeTva::autoliqServiceEtranger, EditeurRegimeLigneTva::autoliquidee},
        {EditeurMecanismeTva::autoliqService259a, EditeurRegimeLigneTva::autoliquidee},
        {EditeurMecanismeTva::aicBiens, EditeurRegimeLigneTva::autoliquidee},
        {EditeurMecanismeTva::importBiens, EditeurRegimeLigneTva::autoliquidee},
        {EditeurMecanismeTva::inconnu, EditeurRegimeLigneTva::autoliquidee},
    };
    for (const auto& c : cas) {
        EditeurAchatDraft draft;
        draft.mecanisme = c.mecanisme;
        draft.nature = EditeurNatureAchat::immobilisation;
        // The mechanism and the nature have to be set before this call, because the new line takes
        // both from the draft at that moment.
        draft.addLigne();
        ASSERT_EQ(draft.lignes.size(), 1);
        EXPECT_EQ(draft.lignes.first().regime, c.regime) << static_cast<int>(c.mecanisme);
        EXPECT_EQ(draft.lignes.first().nature, EditeurNatureAchat::immobilisation);
    }
}

// Ids come from a running number and not from how many lines there are. After two additions and
// the removal of the first, one line is left, named nouvelle-2; numbering by count would name the
// next one nouvelle-2 again, whereas it gets nouvelle-3.
TEST(EditeurAchatDraft, NewLinesKeepDistinctIdsAcrossRemovalsAndARemovalOutOfRangeChangesNothing) {
    EditeurAchatDraft draft;
    draft.addLigne();
    draft.addLigne();
    EXPECT_TRUE(draft.removeLigne(0));
    draft.addLigne();
    ASSERT_EQ(draft.lignes.size(), 2);
    EXPECT_EQ(draft.lignes[0].id, u"nouvelle-2"_s);
    EXPECT_EQ(draft.lignes[1].id, u"nouvelle-3"_s);
    // With two lines the last valid index is 1, so 2 is the first one past the end.
    EXPECT_FALSE(draft.removeLigne(2));
    EXPECT_FALSE(draft.removeLigne(-1));
    EXPECT_EQ(draft.lignes.size(), 2);
}

// The sums are 100,50 + 1 000 = 1100,50 and 20,10 + 55 = 75,10, which add up to 1175,60. The third
// line adds nothing, since its base is not a number and its VAT is empty. The result has a comma
// and no grouping space, the form the fields are typed in.
TEST(EditeurAchatDraft, TotalsCarriedOverAreTheLinesSumsInEntryFormAndSkipWhatCannotBeRead) {
    EditeurAchatDraft draft;
    draft.lignes = {ligne(u"100,50"_s, u"20,10"_s), ligne(u"1 000"_s, u"55"_s, u"5,5"_s),
                    ligne(u"abc"_s, QString())};
    draft.carryOverTotaux();
    EXPECT_EQ(draft.montantHt, u"1100,50"_s);
    EXPECT_EQ(draft.montantTva, u"75,10"_s);
    EXPECT_EQ(draft.montantTtc, u"1175,60"_s);
    // The unreadable line does not count as a gap afterwards either: the comparison with the lines
    // has to skip the same values as the carry-over, or totals just carried over would be flagged
    // at once.
    EXPECT_FALSE(draft.ecartAddition());
    EXPECT_FALSE(draft.ecartAvecLignes());

    // Without lines the totals become a plain 0 rather than staying empty.
    EditeurAchatDraft vide;
    vide.carryOverTotaux();
    EXPECT_EQ(vide.montantHt, u"0"_s);
    EXPECT_EQ(vide.montantTtc, u"0"_s);
}

// There are two independent checks. The first adds the typed HT and VAT and compares the sum with
// the typed TTC; the second compares HT and VAT with the lines and ignores the TTC, so a wrong TTC
// alone leaves it quiet.
TEST(EditeurAchatDraft, TheChecksUnderTheTotalsCompareTheAdditionAndTheLinesExactly) {
    const struct {
        QString ht, tva, ttc;
        // Both are written with a point, unlike the typed totals, and the gap has no sign: against
        // a sum of 120.60, a typed 120,61 gives 0.01 and a typed 119 gives 1.60. They are empty
        // when no gap is expected.
        std::optional<QString> somme, ecart;
        bool ecartLignes;
    } cas[] = {
        // The lines sum to HT 100.50 and VAT 20.10.
        {u"100,50"_s, u"20,10"_s, u"120,60"_s, std::nullopt, std::nullopt, false},
        {u"100,5"_s, u"20,1"_s, u"120,6"_s, std::nullopt, std::nullopt, false},
        {u"100,50"_s, u"20,10"_s, u"120,61"_s, u"120.60"_s, u"0.01"_s, false},
        {u"100,50"_s, u"20,10"_s, u"119"_s, u"120.60"_s, u"1.60"_s, false},
        {u"100,00"_s, u"20,10"_s, u"120,10"_s, std::nullopt, std::nullopt, true},
        {u"100,50"_s, u"20"_s, u"120,50"_s, std::nullopt, std::nullopt, true},
        // An empty or unreadable total is no gap: nothing to compare yet.
        {u"100,50"_s, u"20,10"_s, QString(), std::nullopt, std::nullopt, false},
        {QString(), QString(), u"120,60"_s, std::nullopt, std::nullopt, false},
        {u"1OO"_s, u"20,10"_s, u"120,60"_s, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cas) {
        EditeurAchatDraft draft;
        draft.lignes = {ligne(u"100,50"_s, u"20,10"_s)};
        draft.montantHt = c.ht;
        draft.montantTva = c.tva;
        draft.montantTtc = c.ttc;
        const std::optional<EditeurEcartAddition> ecart = draft.ecartAddition();
        EXPECT_EQ(ecart.has_value(), c.somme.has_value())
            << c.ht.toStdString() << " " << c.tva.toStdString() << " " << c.ttc.toStdString();
        // The contents are compared only when both sides have a value. A mismatch in presence has
        // already been reported above, and reading an empty optional here would be undefined
        // behaviour.
        if (ecart && c.somme) {
            EXPECT_EQ(ecart->somme, *c.somme);
            EXPECT_EQ(ecart->ecart, c.ecart);
        }
        EXPECT_EQ(draft.ecartAvecLignes(), c.ecartLignes) << c.ht.toStdString() << " " << c.tva.toStdString();
    }
}

// The values are compared as numbers, so 1,00 and a padded 1.0 count as one. An empty coefficient
// asks for nothing, which fits the request, where an empty admission coefficient goes out as 1.
// The other entries of the table ask for a reason, 1,5 and the one typed with a percent sign
// included.
TEST(EditeurAchatDraft, ACoefficientBelowOneAsksForItsReason) {
    const struct {
        QString coefficient;
        bool requis;
    } cas[] = {{u"1"_s, false},  {u"1,00"_s, false}, {u" 1.0 "_s, false}, {QString(), false},
               {u"0,8"_s, true}, {u"0.5"_s, true},   {u"80 %"_s, true},   {u"1,5"_s, true}};
    for (const auto& c : cas) {
        EditeurAchatDraft draft;
        // Both coefficients get the same text because the two reasons follow the same rule, each
        // from its own field.
        draft.coefficientAdmission = c.coefficient;
        draft.coefficientAssujettissement = c.coefficient;
        EXPECT_EQ(draft.motifExclusionRequis(), c.requis) << c.coefficient.toStdString();
        EXPECT_EQ(draft.motifAssujettissementRequis(), c.requis) << c.coefficient.toStdString();
    }
}

TEST(EditeurAchatDraft, TheFirstInvalidLineIsNamedByItsPosition) {
    EditeurAchatDraft draft;
    EXPECT_FALSE(draft.firstLigneError());
    draft.lignes = {ligne(u"10"_s, u"2"_s), ligne(QString(), u"2"_s), ligne(u"10"_s, QString())};
    EXPECT_EQ(draft.firstLigneError(), u"Ligne 2 : Base HT manquante ou illisible."_s);
    draft.lignes.removeAt(1);
    EXPECT_EQ(draft.firstLigneError(), u"Ligne 2 : Montant de TVA manquant ou illisible."_s);
}

// Filling replaces the lines instead of adding to them and resets the mark of a pre-filled
// reception date. The supplier's name survives because the stored piece used here gives only an
// id, so losing the name would leave nothing to show.
TEST(EditeurAchatDraft, FillingTakesTheStoredPieceInEntryFormAndKeepsTheNamesAlreadyRead) {
    EditeurAchatDraft draft;
    draft.fournisseurNom = u"Stripe"_s;
    draft.dateReceptionPreRemplie = true;
    // This line has to disappear: the single line expected below is the stored one.
    draft.addLigne();
    draft.fill(achatStocke());
    EXPECT_EQ(draft.numero, u" F-2026-17 "_s);
    EXPECT_EQ(draft.montantHt, u"100,50"_s);
    EXPECT_EQ(draft.montantTtc, u"120,60"_s);
    // An amount the stored piece does not have becomes an empty field, not a zero.
    EXPECT_EQ(draft.montantHtDevise, QString());
    EXPECT_EQ(draft.fournisseurNom, u"Stripe"_s);
    EXPECT_FALSE(draft.dateReceptionPreRemplie);
    ASSERT_EQ(draft.lignes.size(), 1);
    EXPECT_EQ(draft.lignes.first().id, u"ligne-1"_s);
    EXPECT_EQ(draft.lignes.first().baseHtTexte, u"100,50"_s);
}

// The return value and the pre-filled mark go together: both are true only when the date was
// really put in. A date already stored, here 9 October, is kept, and a validated piece without one
// stays without.
TEST(EditeurAchatDraft, AReceptionDateIsProposedFromTheInvoicesOnlyForADraftWithout) {
    const struct {
        EditeurStatutSaisie statut;
        std::optional<QDate> reception;
        bool propose;
        std::optional<QDate> attendue;
    } cas[] = {
        {EditeurStatutSaisie::brouillon, std::nullopt, true, QDate(2026, 10, 1)},
        {EditeurStatutSaisie::brouillon, QDate(2026, 10, 9), false, QDate(2026, 10, 9)},
        {EditeurStatutSaisie::validee, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cas) {
        EditeurAchat a = achatStocke();
        a.statutSaisie = c.statut;
        a.dateReception = c.reception;
        EditeurAchatDraft draft;
        // Filling has to come first, since it resets the mark that the proposal may then set.
        draft.fill(a);
        EXPECT_EQ(draft.proposeDateReception(a), c.propose);
        EXPECT_EQ(draft.dateReception, c.attendue);
        EXPECT_EQ(draft.dateReceptionPreRemplie, c.propose);
    }
}

// The euro is treated as a currency nobody chose yet, so USD replaces it, while a pound already
// chosen stays. A supplier without a default currency leaves the euro in place. The id and the
// name are taken in each case.
TEST(EditeurAchatDraft, TheSuppliersCurrencyReplacesOnlyTheEuro) {
    const struct {
        QString devise, deviseDefaut, attendue;
    } cas[] = {
        {u"EUR"_s, u"USD"_s, u"USD"_s}, {u"GBP"_s, u"USD"_s, u"GBP"_s}, {u"EUR"_s, QString(), u"EUR"_s}};
    for (const auto& c : cas) {
        EditeurAchatDraft draft;
        draft.devise = c.devise;
        EditeurFournisseur f;
        f.id = u"fournisseur-2"_s;
        f.nom = u"Twilio"_s;
        f.deviseDefaut = c.deviseDefaut;
        draft.chooseFournisseur(f);
        EXPECT_EQ(draft.devise, c.attendue) << c.devise.toStdString() << " " << c.deviseDefaut.toStdString();
        EXPECT_EQ(draft.fournisseurId, u"fournisseur-2"_s);
        EXPECT_EQ(draft.fournisseurNom, u"Twilio"_s);
    }
}

// Typing a rate marks it as manual and gives it the invoice's date only if it has none, so the
// second call leaves 30 September alone. Applying a conversion overwrites the rate, its date and
// its source together, and puts the converted amount in the HT total in entry form.
TEST(EditeurAchatDraft, ARateTypedByHandIsTheUsersDatedByTheInvoiceUnlessDatedAndTheBanksReplacesIt) {
    EditeurAchatDraft draft;
    draft.dateFacture = QDate(2026, 10, 1);
    draft.typeTauxChange();
    EXPECT_EQ(draft.sourceTaux, EditeurSourceTauxChange::saisieManuelle);
    EXPECT_EQ(draft.dateTauxChange, QDate(2026, 10, 1));
    draft.dateTauxChange = QDate(2026, 9, 30);
    draft.typeTauxChange();
    EXPECT_EQ(draft.dateTauxChange, QDate(2026, 9, 30));

    EditeurConversionDevise bce;
    bce.taux = u"1.0856"_s;
    bce.dateTaux = QDate(2026, 10, 2);
    bce.montantEur = u"92.11"_s;
    draft.applyConversion(bce);
    EXPECT_EQ(draft.tauxChange, u"1,0856"_s);
    EXPECT_EQ(draft.dateTauxChange, QDate(2026, 10, 2));
    EXPECT_EQ(draft.sourceTaux, EditeurSourceTauxChange::bce);
    EXPECT_EQ(draft.montantHt, u"92,11"_s);
}

// Each optional field goes out in one of two ways: with its value, or with its flag asking for it
// to be erased. Typed commas become points and texts are trimmed on the way.
TEST(EditeurAchatDraft, TheRequestSendsTheTypedValuesReadBackAndClearsWhatIsEmpty) {
    const EditeurAchat stocke = achatStocke();
    EditeurAchatDraft draft;
    draft.fill(stocke);
    draft.coefficientAdmission = QString();
    draft.coefficientAssujettissement = u"0,8"_s;
    draft.motifAssujettissement = u"  usage mixte  "_s;
    // A reason made only of spaces is empty once trimmed, so it is erased rather than sent.
    draft.motifExclusion = u"   "_s;
    // An emptied VAT total has no erase flag checked here; it goes out as 0, as the empty
    // coefficient goes out as 1.
    draft.montantTva = QString();
    draft.devise = u"USD"_s;
    draft.montantHtDevise = u"109,10"_s;
    draft.tauxChange = u"1,0856"_s;
    draft.fournisseurId.reset();
    draft.dateFaitGenerateur = QDate(2026, 9, 30);

    // The second argument only travels through to ignorerDoublon.
    const EditeurAchatModification m = draft.modification(stocke, true);
    EXPECT_EQ(m.numero, u"F-2026-17"_s);
    EXPECT_TRUE(m.effacerFournisseur);
    EXPECT_TRUE(m.effacerAchatOrigine);
    EXPECT_TRUE(m.effacerDateReception);
    EXPECT_FALSE(m.effacerDateFaitGenerateur);
    EXPECT_EQ(m.dateFaitGenerateur, QDate(2026, 9, 30));
    EXPECT_EQ(m.coefficientAdmission, u"1"_s);
    EXPECT_EQ(m.coefficientAssujettissement, u"0.8"_s);
    EXPECT_EQ(m.motifAssujettissement, u"usage mixte"_s);
    EXPECT_FALSE(m.effacerMotifAssujettissement);
    EXPECT_FALSE(m.motifExclusion);
    EXPECT_TRUE(m.effacerMotifExclusion);
    EXPECT_TRUE(m.effacerNotes);
    EXPECT_EQ(m.montantHtEur, u"100.50"_s);
    EXPECT_EQ(m.montantTvaEur, u"0"_s);
    EXPECT_FALSE(m.effacerDevise);
    EXPECT_EQ(m.montantHtDevise, u"109.10"_s);
    EXPECT_EQ(m.tauxChange, u"1.0856"_s);
    EXPECT_TRUE(m.ignorerDoublon);

    // Back to the euro, the currency's amounts are dropped with it.
    draft.devise = u"eur"_s;
    // The currency is recognised as the euro in small letters too. The foreign amount and the rate
    // are still in the draft; they are just left out of the request.
    const EditeurAchatModification euro = draft.modification(stocke, false);
    EXPECT_TRUE(euro.effacerDevise);
    EXPECT_FALSE(euro.montantHtDevise);
    EXPECT_FALSE(euro.tauxChange);
    EXPECT_FALSE(euro.ignorerDoublon);
}

// Sending the mechanism and dropping confirmations are separate decisions. A new mechanism does
// both, a new supplier drops the confirmations without sending any mechanism, and the unknown
// mechanism does neither, so a value that could not be recognised never overwrites the stored one.
TEST(EditeurAchatDraft, TheMechanismGoesOnlyWhenChangedAndAPieceLevelChangeDropsTheLinesConfirmations) {
    const EditeurAchat stocke = achatStocke();
    const struct {
        const char* cas;
        EditeurMecanismeTva mecanisme;
        std::optional<QString> fournisseurId;
        std::optional<EditeurMecanismeTva> envoye;
        bool chute;
    } cas[] = {
        {"unchanged", EditeurMecanismeTva::autoliqServiceEtranger, u"fournisseur-1"_s, std::nullopt, false},
        {"mechanism", EditeurMecanismeTva::achatFrance, u"fournisseur-1"_s, EditeurMecanismeTva::achatFrance,
         true},
        {"unknown", EditeurMecanismeTva::inconnu, u"fournisseur-1"_s, std::nullopt, false},
        {"supplier", EditeurMecanismeTva::autoliqServiceEtranger, u"fournisseur-2"_s, std::nullopt, true},
    };
    for (const auto& c : cas) {
        EditeurAchatDraft draft;
        draft.fill(stocke);
        // Without a confirmed line to begin with, the check on dropped confirmations would pass
        // for nothing.
        ASSERT_TRUE(draft.lignes.first().confirmeeParUtilisateur());
        draft.mecanisme = c.mecanisme;
        draft.fournisseurId = c.fournisseurId;
        EXPECT_EQ(draft.mecanismeAEnvoyer(stocke), c.envoye) << c.cas;
        EXPECT_EQ(draft.chuteConfirmations(stocke).has_value(), c.chute) << c.cas;
        const EditeurAchatModification m = draft.modification(stocke, false);
        EXPECT_EQ(m.mecanisme, c.envoye) << c.cas;
        ASSERT_EQ(m.lignesTva.size(), 1);
        // The request has to agree with the warning: a line loses its confirmation exactly when
        // chuteConfirmations() returned something.
        EXPECT_EQ(m.lignesTva.first().confirmeeParUtilisateur, !c.chute) << c.cas;
    }
}

// The argument says whether the piece is a credit note. The obligation needs both a foreign
// service under reverse charge and an invoice.
TEST(EditeurAchatDraft, TheTaxPointIsRequiredForAForeignServiceInvoiceNotItsCreditNote) {
    EditeurAchatDraft draft;
    draft.mecanisme = EditeurMecanismeTva::autoliqServiceEtranger;
    EXPECT_TRUE(draft.faitGenerateurObligatoire(false));
    EXPECT_FALSE(draft.faitGenerateurObligatoire(true));
    draft.mecanisme = EditeurMecanismeTva::achatFrance;
    EXPECT_FALSE(draft.faitGenerateurObligatoire(false));
}

}  // namespace
}  // namespace tavik::editeur
