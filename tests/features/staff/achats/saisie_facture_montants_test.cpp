// The declared amounts of the purchase entry form: reading typed amounts, the totals, the
// automatic VAT, the implicit rate of an electronic invoice, the coherence warning, the amount
// filter, a VAT line's checks, the offered purchase accounts and the failure texts.

#include "features/staff/achats/factures/state/ligne_tva_draft.h"
#include "features/staff/achats/factures/utils/montants_proclames.h"
#include "features/staff/achats/factures/utils/saisie_facture_messages.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Calls the entry form's helpers directly on literal values, without a widget or a back-end.
// Tables of cases print the input when a row fails, so the faulty row can be found. The
// AchatLigneTvaRequest lists given to the totals and to the coherence warning stand for what
// LigneTvaDraft produces: typed text is checked by valider, then toRequest turns it into such a
// request. The last test hands exception objects to the message functions and compares the French
// wording literally, so a change of wording has to be made here as well.
TEST(SaisieMontantsTest, TypedAmountsAreReadAndWrittenBack) {
    struct MontantSaisiCase {
        QString texte;
        // An absent value means the text is refused, which the form must be able to tell from a
        // typed zero.
        std::optional<double> attendu;
    };
    // Spaces, the narrow no-break space U+202F and the euro sign are dropped, and the comma is the
    // decimal mark: " 1 234,50 € " reads as 1234.5. A dot and a comma together are refused rather
    // than read as thousands and decimals. An exponent is accepted, while NaN and inf, which
    // QString's own conversion would take as numbers, are not. Text with nothing left after the
    // cleaning gives no amount, not 0.
    const QList<MontantSaisiCase> cases{
        {u" 1 234,50 € "_s, 1234.5},   {u"12,5"_s, 12.5},         {u"-3,2"_s, -3.2},
        {u"1.234,56"_s, std::nullopt}, {u"1e3"_s, 1000.0},        {u"NaN"_s, std::nullopt},
        {u"inf"_s, std::nullopt},      {u"   "_s, std::nullopt},  {u"€"_s, std::nullopt},
        {u"1\u202f234,5"_s, 1234.5},   {u"12abc"_s, std::nullopt}};
    for (const MontantSaisiCase& c : cases) {
        EXPECT_EQ(parseMontantSaisi(c.texte), c.attendu) << c.texte.toStdString();
    }
    // The field form has two decimals, a comma and no thousands separator: 1234.5 becomes
    // "1234,50".
    EXPECT_EQ(formatMontantChamp(1234.5), u"1234,50"_s);
    EXPECT_EQ(formatMontantChamp(0), u"0,00"_s);
    EXPECT_EQ(formatMontantChamp(-3.2), u"-3,20"_s);
}

TEST(SaisieMontantsTest, TotalsAndTheAutomaticVat) {
    // In doubles 0.1 + 0.2 gives 0.30000000000000004, which differs from 0.3. The exact comparison
    // below therefore passes only if the total is brought back to a clean amount instead of being
    // a bare sum.
    const QList<AchatLigneTvaRequest> lignes{{.baseHt = 0.1}, {.baseHt = 0.2}};
    EXPECT_EQ(totalBasesHt(lignes), 0.3);
    EXPECT_EQ(totalBasesHt({}), 0.0);
    // 5.5 % of 10.05 is 0.55275, rounded to the cent: 0.55.
    EXPECT_EQ(tvaAutoCalculee(10.05, 5.5), 0.55);
    EXPECT_EQ(tvaAutoCalculee(100, 20), 20.0);
    // The displayed total takes both lines, 20 + 10 = 30. The standard total leaves out the
    // intracommunity line and keeps 20, the same treatment the coherence warning gives such a
    // line.
    const QList<AchatLigneTvaRequest> regimes{
        {.baseHt = 100, .montantTva = 20, .regime = AchatRegimeTva::standard},
        {.baseHt = 50, .montantTva = 10, .regime = AchatRegimeTva::intracom}};
    EXPECT_EQ(totalTvaAffichee(regimes), 30.0);
    EXPECT_EQ(totalTvaStandard(regimes), 20.0);
    EXPECT_EQ(libelleMois(QDate(2025, 8, 14)), u"août 2025"_s);
    EXPECT_EQ(libelleMois(QDate(2026, 2, 1)), u"février 2026"_s);
    // The last day of a month goes back to the first of that same month.
    EXPECT_EQ(premierDuMois(QDate(2026, 1, 31)), QDate(2026, 1, 1));
}

TEST(SaisieMontantsTest, ReferenceRatesAndTheImplicitRate) {
    struct TauxReferentielCase {
        double taux;
        QString attendu;
    };
    // Rates are written with a dot and without trailing zeros, because this text is the form the
    // reference lists use ("5.5", "20"). The comma form shown to the user comes from libelleTaux.
    for (const TauxReferentielCase& c : QList<TauxReferentielCase>{
             {20, u"20"_s}, {5.5, u"5.5"_s}, {2.1, u"2.1"_s}, {8.25, u"8.25"_s}, {8.5, u"8.5"_s}}) {
        EXPECT_EQ(formatTauxReferentiel(c.taux), c.attendu) << c.taux;
    }
    // The second territory starts with an entry that is not a number. The search has to step over
    // it and still reach 8.5, which the case of 8.5 on 100 proves.
    const TauxTvaReferentiel ref{
        .tauxDefaut = u"20"_s,
        .territoires = {{.nom = u"France"_s, .taux = {u"20"_s, u"10"_s, u"5.5"_s, u"2.1"_s}},
                        {.nom = u"DOM"_s, .taux = {u"x"_s, u"8.5"_s}}}};
    struct TauxImpliciteCase {
        double ht;
        double tva;
        std::optional<QString> attendu;
    };
    // One cent of difference is tolerated: 5.5 % of 100 is 5.50, so 5.51 still gives 5.5 and 5.52
    // gives nothing. The same holds on both sides of 20. A zero base gives no rate, since zero VAT
    // would fit them all, and a negative base gives none even though -2 is exactly 20 % of -10.
    const QList<TauxImpliciteCase> cases{
        {100, 5.51, u"5.5"_s},   {100, 5.52, std::nullopt}, {100, 20.01, u"20"_s}, {100, 19.99, u"20"_s},
        {100, 15, std::nullopt}, {0, 0, std::nullopt},      {100, 8.5, u"8.5"_s},  {-10, -2, std::nullopt}};
    for (const TauxImpliciteCase& c : cases) {
        EXPECT_EQ(tauxImplicite(ref, c.ht, c.tva), c.attendu) << c.ht << " " << c.tva;
    }
    // Without a reference there is no list to match, so even an exact 20 on 100 gives no rate.
    EXPECT_EQ(tauxImplicite(std::nullopt, 100, 20), std::nullopt);
    EXPECT_EQ(libelleTaux(u"5.5"_s), u"5,5 %"_s);
    EXPECT_EQ(libelleTaux(u"20"_s), u"20 %"_s);
}

TEST(SaisieMontantsTest, TheCoherenceWarning) {
    const QList<AchatLigneTvaRequest> lignes{{.baseHt = 100, .montantTva = 20}};
    // The lines add up to 120, and one cent either way stays silent. In doubles 120.01 - 120 comes
    // out slightly above 0.01, so a bare comparison with 0.01 would warn here.
    EXPECT_EQ(coherenceWarningClient(lignes, 100, 120.01), std::nullopt);
    EXPECT_EQ(coherenceWarningClient(lignes, 100, 119.99), std::nullopt);
    // The gap is the computed sum minus the typed TTC, 120.00 - 120.02 = -0.02, hence the minus
    // sign in the text.
    EXPECT_EQ(
        coherenceWarningClient(lignes, 100, 120.02),
        u"Σ bases HT (100,00 €) + Σ TVA (20,00 €) = 120,00 € ≠ TTC saisi (120,02 €) : écart de -0,02 €. "
        u"Vérifiez la saisie par rapport à la facture papier — la facture sera enregistrée telle que saisie."_s);
    // Both sentences, the closing one once.
    const std::optional<QString> deux = coherenceWarningClient(lignes, 90, 130);
    // Stops the test here if there is no warning, since the checks below dereference it.
    ASSERT_TRUE(deux);
    EXPECT_TRUE(deux->contains(u"≠ TTC saisi (130,00 €) : écart de -10,00 €."_s));
    EXPECT_TRUE(deux->contains(
        u"Σ bases HT des lignes (100,00 €) ≠ montant HT saisi (90,00 €) : écart de 10,00 €."_s));
    EXPECT_EQ(deux->count(u"Vérifiez la saisie"_s), 1);
    // An intracommunity line's VAT is not expected in the TTC.
    const QList<AchatLigneTvaRequest> intracom{
        {.baseHt = 100, .montantTva = 20, .regime = AchatRegimeTva::intracom}};
    // The TTC to expect is the base alone, 100. With 120 typed, the line's own 20 of VAT counts as
    // a gap and the warning appears.
    EXPECT_EQ(coherenceWarningClient(intracom, 100, 100), std::nullopt);
    EXPECT_TRUE(coherenceWarningClient(intracom, 100, 120));
}

TEST(SaisieMontantsTest, TheAmountFilter) {
    struct FiltreMontantCase {
        QString nouveau;
        QString attendu;
        bool curseurAuBout;
    };
    // An empty field, "12," and ",5" pass because they are steps on the way to an amount. A third
    // decimal, a minus sign, a second comma or a letter brings the previous text back. The last
    // row is accepted but cleaned, so the text is no longer what was typed and the cursor is sent
    // to the end.
    const QList<FiltreMontantCase> cases{
        {u""_s, u""_s, false},           {u"12"_s, u"12"_s, false},
        {u"12,"_s, u"12,"_s, false},     {u",5"_s, u",5"_s, false},
        {u"12.34"_s, u"12.34"_s, false}, {u"12,345"_s, u"ancien"_s, false},
        {u"-1"_s, u"ancien"_s, false},   {u"1,2,3"_s, u"ancien"_s, false},
        {u"12a"_s, u"ancien"_s, false},  {u"1 234,50 €"_s, u"1234,50"_s, true}};
    for (const FiltreMontantCase& c : cases) {
        // The previous text is not an amount itself, so finding it in the result proves that it is
        // returned as it was, without being filtered again.
        const MontantEdition edition = filterMontantSaisi(u"ancien"_s, c.nouveau);
        EXPECT_EQ(edition.texte, c.attendu) << c.nouveau.toStdString();
        EXPECT_EQ(edition.curseurAuBout, c.curseurAuBout) << c.nouveau.toStdString();
    }
}

TEST(SaisieMontantsTest, AVatLineChecksItselfInOrderAndBecomesARequest) {
    struct LigneTvaCase {
        QString base;
        QString tva;
        AchatRegimeTva regime;
        std::optional<QString> taux;
        std::optional<QString> attendu;
    };
    // The second row also lacks its VAT and its rate, yet the negative base is what gets reported:
    // the base is checked first. Under "aucune" an empty VAT and a leftover rate are accepted, but
    // a VAT of 1 is not. Zero is a valid base and a valid VAT.
    const QList<LigneTvaCase> cases{
        {u""_s, u"2"_s, AchatRegimeTva::standard, u"20"_s, u"Base HT manquante ou illisible."_s},
        {u"-1"_s, u""_s, AchatRegimeTva::standard, std::nullopt, u"La base HT ne peut pas être négative."_s},
        {u"10"_s, u"1"_s, AchatRegimeTva::aucune, std::nullopt,
         u"Régime « Aucune TVA » : le montant de TVA doit être 0."_s},
        {u"10"_s, u""_s, AchatRegimeTva::aucune, u"20"_s, std::nullopt},
        {u"10"_s, u"2"_s, AchatRegimeTva::standard, std::nullopt, u"Choisissez un taux de TVA."_s},
        {u"10"_s, u"abc"_s, AchatRegimeTva::standard, u"20"_s, u"Montant de TVA manquant ou illisible."_s},
        {u"10"_s, u"-1"_s, AchatRegimeTva::standard, u"20"_s,
         u"Le montant de TVA ne peut pas être négatif."_s},
        {u"0"_s, u"0"_s, AchatRegimeTva::standard, u"20"_s, std::nullopt}};
    for (const LigneTvaCase& c : cases) {
        LigneTvaDraft ligne(u"ligne-1"_s, c.taux,
                            {.baseHt = c.base, .montantTva = c.tva, .regime = c.regime});
        EXPECT_EQ(ligne.valider(), c.attendu) << c.base.toStdString() << " / " << c.tva.toStdString();
    }
    // Without VAT: VAT 0 and no rate, whatever rate text it still holds.
    const LigneTvaDraft sansTva(u"ligne-2"_s, u"20"_s,
                                {.baseHt = u"10,555"_s, .regime = AchatRegimeTva::aucune});
    const AchatLigneTvaRequest requete = sansTva.toRequest();
    // Three decimals are more than the amount filter lets through, but a draft may hold them; the
    // request rounds 10,555 to the cent.
    EXPECT_EQ(requete.baseHt, 10.56);
    EXPECT_EQ(requete.montantTva, 0.0);
    EXPECT_EQ(requete.taux, std::nullopt);

    // The VAT text is left out so that refreshTvaAuto fills it: 20 % of 100 gives "20,00". Once
    // the base is cleared, the next refresh must empty the VAT too, otherwise the old amount would
    // stay beside a missing base.
    LigneTvaDraft auto20(u"ligne-3"_s, u"20"_s, {.baseHt = u"100"_s});
    auto20.refreshTvaAuto();
    EXPECT_EQ(auto20.tvaTexte, u"20,00"_s);
    auto20.baseTexte.clear();
    auto20.refreshTvaAuto();
    EXPECT_EQ(auto20.tvaTexte, QString());
    // Turning the automatic calculation off is recorded as a VAT typed by hand.
    auto20.setAutoCalcul(false);
    EXPECT_TRUE(auto20.tvaSaisieManuellement);
}

TEST(SaisieMessagesTest, PurchaseAccountsAndFailureTexts) {
    const auto compte = [](const QString& numero) {
        return LigneCompte{.id = u"lc-"_s + numero, .numero = numero, .libelle = u"Compte "_s + numero};
    };
    // Deliberately out of order. The result is sorted as text, so 6011 comes between 601 and 602,
    // where a numeric sort would put it after 602. Accounts 641 and 652 are not offered.
    const QList<LigneCompte> comptes{compte(u"652"_s), compte(u"6511"_s), compte(u"602"_s),
                                     compte(u"641"_s), compte(u"601"_s),  compte(u"6011"_s)};
    QStringList numeros;
    for (const LigneCompte& c : comptesImputablesAchat(comptes, std::nullopt)) {
        numeros << c.numero;
    }
    EXPECT_EQ(numeros, (QStringList{u"601"_s, u"6011"_s, u"602"_s, u"6511"_s}));
    numeros.clear();
    // The second argument is an account to keep in the offer: 652 now appears although the plain
    // list leaves it out.
    for (const LigneCompte& c : comptesImputablesAchat(comptes, compte(u"652"_s))) {
        numeros << c.numero;
    }
    EXPECT_EQ(numeros, (QStringList{u"601"_s, u"6011"_s, u"602"_s, u"6511"_s, u"652"_s}));
    // The search text is trimmed first, so a blank search filters nothing and gives back the whole
    // list, 641 and 652 included.
    EXPECT_EQ(filterComptes(comptes, u"  6511 "_s).size(), 1);
    EXPECT_TRUE(filterComptes(comptes, u"  "_s).size() == comptes.size());

    const ValidationException sansChamp;
    EXPECT_EQ(messageValidationSaisie(sansChamp),
              u"Certaines valeurs ont été refusées. Vérifiez les taux de TVA et les montants."_s);
    // The field montant_ht comes twice but is named once, at its first place. The server's own
    // messages (x, y, z) do not reach the user.
    const ValidationException deuxChamps(
        FieldErrors{{u"montant_ht"_s, {u"x"_s}}, {u"lignes_tva"_s, {u"y"_s}}, {u"montant_ht"_s, {u"z"_s}}});
    EXPECT_EQ(messageValidationSaisie(deuxChamps),
              u"Valeurs refusées : montant HT, lignes de TVA. Vérifiez la saisie."_s);
    // This name has no special wording: its underscore simply becomes a space.
    EXPECT_EQ(libelleChampServeur(u"date_livraison"_s), u"date livraison"_s);

    // The code carried in the error details selects this text, and the month it names comes from
    // the date argument, 1 March 2025.
    const ConflictException clos(std::nullopt, AppErrorDetails{.code = u"EXERCICE_CLOS"_s});
    EXPECT_EQ(messageEchecCreation(clos, AchatDocumentKind::facture, QDate(2025, 3, 1)),
              u"L'exercice comptable de mars 2025 est clôturé : cette facture ne peut plus y être rattachée. "
              u"Choisissez une période de TVA dans un exercice ouvert — la correction admise se fait sur la "
              u"déclaration du mois courant."_s);
    // Without a code, a conflict gets the general list of possible causes. Its start is enough to
    // check that the document kind sets the noun.
    EXPECT_TRUE(messageEchecModification(ConflictException(), AchatDocumentKind::avoir, QDate(2025, 3, 1))
                    .startsWith(u"Modification refusée. Causes possibles : l’avoir vient d’être validé"_s));
    EXPECT_EQ(messageEchecCreation(NetworkException(), AchatDocumentKind::facture, QDate(2025, 3, 1)),
              u"Connexion impossible. Votre saisie est conservée : réessayez."_s);
    EXPECT_EQ(messageEchecModification(NotFoundException(), AchatDocumentKind::avoir, QDate(2025, 3, 1)),
              u"Avoir introuvable."_s);
    // A ServerException with status 400 is worded as incompatible values, not as a breakdown of
    // the server.
    EXPECT_EQ(messageEchecModification(ServerException(std::nullopt, 400), AchatDocumentKind::facture,
                                       QDate(2025, 3, 1)),
              u"Modification refusée : certaines valeurs ne sont pas compatibles entre elles. Vérifiez le "
              u"fournisseur, la catégorie de dépense et la période de TVA."_s);
}

}  // namespace
}  // namespace tavik::achats
