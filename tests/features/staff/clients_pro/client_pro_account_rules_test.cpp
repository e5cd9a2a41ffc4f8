// The rules of an account's page that need no screen: the current account card's invoiced part and
// its line, local pages, the invoice menu's entries by status, the crediting rules, the credit
// note entry's checks, the payment verdicts, and the one-cent margins counted in whole cents.

#include "core/api/app_exception.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_regles.h"
#include "features/staff/clients_pro/avoirs/utils/avoir_saisie.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "features/staff/clients_pro/utils/compte_courant_textes.h"
#include "features/staff/clients_pro/utils/update_client_pro_checks.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_balance_tab.h"
#include "features/staff/clients_pro/widgets/client_pro_detail_encours_tab.h"
#include "features/staff/clients_pro/widgets/facture_b2b_actions_menu.h"
#include "features/staff/clients_pro/widgets/paiements_facture_b2b_sheets.h"
#include "receivables_fixtures.h"
#include "shared/widgets/local_page.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// Plain functions are checked on invoices, balance lines and account records built in memory, with
// no window and no server. Invoices are made as JSON and read by the real reader, so the rules see
// what a server answer would give. Most tests are tables: each row holds an input and its expected
// text or verdict, and a trace names the row that fails. The amounts sit on both sides of the
// one-cent margins, and the last tests fill the profile form from an account and write it back.
FactureB2B accountFacture(const QString& statut, double ttc = 120, double avoire = 0, double paye = 0) {
    QJsonObject json = fixtures::factureB2BJson(u"1"_s, statut);
    json["montant_ttc"] = ttc;
    json["montant_avoirs_total"] = avoire;
    json["montant_paye"] = paye;
    json["tva_summary"] = QJsonArray{QJsonObject{{"taux", 20}}};
    return FactureB2B::fromJson(Json::parse(QJsonDocument(json).toJson()));
}

// Each delay makes one unpaid invoice, and the count is taken from the same list, so the number
// shown and the invoices behind it agree. The total stays a text, since reading it is part of what
// is tested.
BalanceAgeeLigne ligneBalance(const QString& totalDu, QList<qint64> retards) {
    BalanceAgeeLigne l;
    l.totalDu = totalDu;
    l.nbFacturesImpayees = retards.size();
    for (const qint64 r : retards) {
        FactureImpayee f;
        f.joursRetard = r;
        l.factures.append(f);
    }
    return l;
}

TEST(CompteCourantTextes, ThePartAndItsLineFollowTheBalance) {
    using V = ClientProBalanceValue;
    // These values are named constants because the rows below hold pointers to them. They must
    // live until the loop has ended.
    const V failed = V::failure(std::make_exception_ptr(ServerException()));
    const V loading = V::loading();
    const V none = V::data(std::nullopt);
    const V comma = V::data(ligneBalance(u"12,50"_s, {0, 3}));
    const V letters = V::data(ligneBalance(u"douze"_s, {0, 0, 0}));
    const V late = V::data(ligneBalance(u"40"_s, {5}));
    struct Row {
        const V* balance;
        std::optional<double> part;
        QString precision;
    };
    // No value at all reads like a failure, while loading has its own text. An answer without a
    // line for the account means that nothing is owed, so the part is 0 and not unknown.
    const Row rows[] = {
        {nullptr, std::nullopt, u"montant indisponible pour le moment"_s},
        {&failed, std::nullopt, u"montant indisponible pour le moment"_s},
        {&loading, std::nullopt, u"lecture des factures en cours…"_s},
        {&none, 0.0, u"aucune facture impayée"_s},
        {&comma, 12.5, u"2 factures, dont 1 en retard"_s},
        {&letters, 0.0, u"3 factures, dont 0 en retard"_s},
        {&late, 40.0, u"1 facture, dont 1 en retard"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.precision.toStdString());
        // An unreadable total such as "douze" gives 0 but does not hide the invoices: their number
        // comes from the count, so the line still says 3. An invoice is late from one day on, so
        // delays of 0 and 3 give one late out of two.
        EXPECT_EQ(partFactureeNonReglee(row.balance), row.part);
        EXPECT_EQ(precisionFacturesImpayees(row.balance), row.precision);
    }
}

TEST(LocalPageOffset, ShowsTheLastPageWhenTheListShrank) {
    // The arguments are the offset asked for, the number of lines and the page size. An offset
    // past the end falls back to the start of the last page that holds a line: with 25 lines by 20
    // the last line has index 24, so that page starts at 20. An empty list gives 0.
    EXPECT_EQ(localPageOffset(20, 21, 20), 20);  // line 21 alone on the second page
    EXPECT_EQ(localPageOffset(40, 25, 20), 20);  // from the third page, 25 lines left: lines 21 to 25
    EXPECT_EQ(localPageOffset(0, 20, 20), 0);
    EXPECT_EQ(localPageOffset(20, 15, 10), 10);  // unpaid invoices ten a page
    EXPECT_EQ(localPageOffset(10, 0, 10), 0);
}

TEST(FactureActionLabels, FollowTheStatusTheRightsAndTheWidth) {
    const std::optional<UserRole> patron = UserRole::patron;
    // The width and the right to manage are separate switches, so a row can show which of the two
    // brings an entry or takes it away.
    struct Row {
        FactureB2B facture;
        bool compact;
        bool manage;
        QStringList labels;
    };
    // The dash marks the separator between two groups of entries. The expected lists never start
    // or end with one, even when a whole group is left out, as for IRRECOUVRABLE.
    const QString sep = u"—"_s;
    // A new payment link is offered only for an issued invoice with nothing paid and nothing
    // credited. Narrow menus add the electronic invoice and the credit note, in front of the
    // payment entries. Without the manage right, recording a payment disappears but the received
    // payments and the e-mail stay.
    const Row rows[] = {
        {accountFacture(u"EMISE"_s),
         false,
         true,
         {u"Enregistrer un règlement"_s, u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s,
          u"Régénérer le lien de paiement"_s}},
        // 0.01 paid, or any credit note: no new link.
        {accountFacture(u"EMISE"_s, 120, 0, 0.01),
         false,
         true,
         {u"Enregistrer un règlement"_s, u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s}},
        {accountFacture(u"EMISE"_s, 120, 0.5, 0),
         false,
         true,
         {u"Enregistrer un règlement"_s, u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s}},
        {accountFacture(u"PAYEE"_s),
         false,
         false,
         {u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s}},
        {accountFacture(u"PARTIELLEMENT_PAYEE"_s),
         false,
         true,
         {u"Enregistrer un règlement"_s, u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s}},
        {accountFacture(u"IRRECOUVRABLE"_s), false, true, {u"Règlements reçus"_s}},
        {accountFacture(u"ANNULEE"_s), false, true, {u"Règlements reçus"_s}},
        {accountFacture(u"BROUILLON"_s), false, true, {}},
        {accountFacture(u"BROUILLON"_s), true, true, {u"Émettre un avoir"_s}},
        {accountFacture(u"BROUILLON_ANNULE"_s), true, false, {}},
        {accountFacture(u"EMISE"_s, 120, 0, 1),
         true,
         true,
         {u"Émettre en facture électronique"_s, u"Émettre un avoir"_s, sep, u"Enregistrer un règlement"_s,
          u"Règlements reçus"_s, sep, u"Renvoyer la facture par e-mail"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(wireCode(row.facture.statut).toStdString());
        EXPECT_EQ(factureActionLabels(row.facture, row.compact, row.manage, patron), row.labels);
    }
    // Only the first 33 characters are compared, enough to recognise the sentence meant for a
    // conflict on the payment link.
    EXPECT_EQ(failureMessage(ConflictException(), regenererLienFailureText()).left(33),
              u"Le paiement en ligne n’est pas di"_s);
    // The same kind of error gives another sentence here, because each action brings its own
    // failure texts.
    EXPECT_EQ(failureMessage(ConflictException(), renvoyerEmailFailureText()),
              u"Seule une facture émise, partiellement payée ou payée peut être renvoyée."_s);
    EXPECT_EQ(failureMessage(NetworkException(), renvoyerEmailFailureText()),
              u"Une erreur est survenue, réessayez."_s);
    EXPECT_EQ(failureMessage(ForbiddenException(), renvoyerEmailFailureText()),
              u"Vous n'avez pas l'autorisation d'effectuer cette action sur cette facture."_s);
}

TEST(AvoirRegles, ReadTheLinesTheRatesAndWhoMayCredit) {
    QJsonObject json = fixtures::factureB2BJson(u"1"_s);
    // The three lines go from complete to poor: an amount written as text with a comma and a label
    // with blanks around it, then a line with no label, no net amount and an unreadable total,
    // then one whose date is not a date.
    json["lignes_snapshot"] = QJsonArray{
        QJsonObject{{"libelle", " Déjeuner "},
                    {"montant_ht", 10},
                    {"montant_ttc", "12,40"},
                    {"date_consommation", "2026-03-02T12:00:00Z"},
                    {"consommateur_pro_nom", "Claire"}},
        QJsonObject{{"montant_ttc", "douze"}, {"date_consommation", ""}},
        QJsonObject{{"libelle", "Café"}, {"montant_ttc", 2.5}, {"date_consommation", "hier"}},
    };
    json["tva_summary"] = QJsonArray{QJsonObject{{"taux", 5.5}}};
    const FactureB2B facture = FactureB2B::fromJson(Json::parse(QJsonDocument(json).toJson()));
    const QList<AvoirLigneSource> lignes = lignesAvoirables(facture);
    ASSERT_EQ(lignes.size(), 3);
    // The label is trimmed. A line without one is named after its position counted from 1, so the
    // line at index 1 becomes "Ligne 2".
    EXPECT_EQ(lignes[0].libelle, u"Déjeuner"_s);
    EXPECT_DOUBLE_EQ(lignes[0].montantTtc, 12.4);
    EXPECT_TRUE(lignes[0].dateConsommation.has_value());
    EXPECT_EQ(lignes[1].index, 1);
    EXPECT_EQ(lignes[1].libelle, u"Ligne 2"_s);
    // An unreadable or absent amount counts as 0 and the line stays in the list, so the indexes
    // still match the invoice's own lines.
    EXPECT_DOUBLE_EQ(lignes[1].montantTtc, 0);
    EXPECT_DOUBLE_EQ(lignes[1].montantHt, 0);
    EXPECT_FALSE(lignes[1].dateConsommation.has_value());
    EXPECT_FALSE(lignes[2].dateConsommation.has_value());
    // A free amount needs exactly one VAT rate on the invoice, since the credit note must know
    // which rate to apply.
    EXPECT_TRUE(montantLibrePossible(facture));
    EXPECT_EQ(tauxUniqueFacture(facture), u"5.5"_s);

    FactureB2B deuxTaux = facture;
    // The same rate is added a second time. Two entries are enough to rule out the free amount,
    // even when their rates are equal.
    deuxTaux.tvaSummary.append(deuxTaux.tvaSummary.first());
    EXPECT_FALSE(montantLibrePossible(deuxTaux));
    EXPECT_EQ(tauxUniqueFacture(deuxTaux), std::nullopt);
    FactureB2B sansTaux = facture;
    sansTaux.tvaSummary.clear();
    EXPECT_FALSE(montantLibrePossible(sansTaux));
    // A whole rate is written without decimals, "20", and the other one with a dot, "5.5".
    EXPECT_EQ(tauxUniqueFacture(accountFacture(u"EMISE"_s)), u"20"_s);

    // Each refusal below has one cause: the document is itself a credit note, the role is manager,
    // the flag is off, or the role is unknown. The last case passes with a cancelled draft, so the
    // status plays no part here. blocageAvoir is what looks at the status.
    FactureB2B avoir = facture;
    avoir.type = TypeFactureB2B::avoir;
    EXPECT_FALSE(peutEmettreUnAvoir(avoir, true, UserRole::admin));
    EXPECT_FALSE(peutEmettreUnAvoir(facture, true, UserRole::manager));
    EXPECT_FALSE(peutEmettreUnAvoir(facture, false, UserRole::patron));
    EXPECT_FALSE(peutEmettreUnAvoir(facture, true, std::nullopt));
    EXPECT_TRUE(peutEmettreUnAvoir(accountFacture(u"BROUILLON_ANNULE"_s), true, UserRole::admin));
}

TEST(AvoirSaisie, TheReasonTheLinesAndTheFreeAmountAreCheckedTogether) {
    const FactureB2B cinquante = accountFacture(u"EMISE"_s, 50);
    // The reason is valid in all these cases, and only the amount's error is returned, so each
    // expectation depends on the typed text alone.
    const auto montant = [&](const QString& typed) {
        return validerSaisieAvoir(
                   cinquante,
                   {.mode = ModeAvoir::montantLibre, .motif = u"Geste commercial"_s, .montant = typed})
            .montant;
    };
    EXPECT_EQ(montant(u"50,02"_s), u"Au maximum 50,00 € TTC restent avoirables sur cette facture."_s);
    EXPECT_EQ(montant(u"50,01"_s), std::nullopt);  // one cent above is let through
    EXPECT_EQ(montant(u"49,99"_s), std::nullopt);
    // A third decimal is refused instead of being rounded, although 10,005 is well under the 50 €
    // left.
    EXPECT_EQ(montant(u"10,005"_s), u"Le montant d'un avoir s'arrête au centime : au plus deux décimales."_s);
    EXPECT_EQ(montant(u"0"_s), u"Le montant doit être supérieur à 0."_s);
    // A dot and a comma together are refused, as it is not decided which of them is the decimal
    // sign.
    EXPECT_EQ(montant(u"1.234,5"_s), u"Montant invalide : saisissez un nombre, par exemple 24,50."_s);
    EXPECT_EQ(montant(u" "_s), u"Indiquez le montant TTC de l'avoir."_s);

    // The reason is measured after trimming: "  abcd  " has 4 characters and is refused, while
    // "abcde" with 5 is accepted below. In lines mode the amount is not checked, so its error
    // stays empty although nothing was typed.
    const AvoirSaisieErreurs quatre =
        validerSaisieAvoir(cinquante, {.mode = ModeAvoir::lignes, .motif = u"  abcd  "_s});
    EXPECT_TRUE(quatre.motif.has_value());
    EXPECT_EQ(quatre.lignes, u"Choisissez au moins une ligne à annuler."_s);
    EXPECT_EQ(quatre.montant, std::nullopt);
    EXPECT_FALSE(
        validerSaisieAvoir(
            cinquante,
            {.mode = ModeAvoir::lignes, .motif = u"abcde"_s, .lignesChoisies = 1, .totalLignesChoisies = 20})
            .motif.has_value());

    FactureB2B deuxTaux = cinquante;
    // With two rates the free amount is refused with this sentence even though no amount was
    // typed, so the rule on rates comes before the one on an empty field.
    deuxTaux.tvaSummary.append(deuxTaux.tvaSummary.first());
    EXPECT_TRUE(validerSaisieAvoir(deuxTaux, {.mode = ModeAvoir::montantLibre, .motif = u"abcde"_s})
                    .montant->startsWith(u"Le montant libre demande une facture à un seul taux"_s));
}

TEST(AvoirBlocage, ADraftACreditNoteAndAWhollyCreditedInvoiceAreBlocked) {
    // The result is the reason for the block, or nullopt when a credit note may be issued. Most
    // checks read only the start of the text, which is enough to tell the reasons apart.
    EXPECT_TRUE(
        blocageAvoir(accountFacture(u"BROUILLON"_s))->startsWith(u"Cette facture n'est pas encore émise"_s));
    FactureB2B avoir = accountFacture(u"EMISE"_s);
    avoir.type = TypeFactureB2B::avoir;
    EXPECT_TRUE(blocageAvoir(avoir)->startsWith(u"Ce document est déjà un avoir"_s));
    EXPECT_EQ(
        blocageAvoir(accountFacture(u"PAYEE"_s, 120, 120)),
        u"Cette facture est déjà intégralement avoirée (120,00 € TTC). Aucun nouvel avoir ne peut être émis."_s);
    EXPECT_EQ(blocageAvoir(accountFacture(u"EMISE"_s, 120, 119.5)), std::nullopt);  // 0,50 € left
}

// Doubles get these edges wrong: 0.38 + 0.01 is below 0.39, 120.30 - 0.08 + 0.01 below 120.23.
TEST(OneCentMargins, AreCountedInWholeCents) {
    // In cents, 38 due plus a margin of 1 gives 39: 0,39 is accepted and 0,40 is refused. The
    // message names the amount really due, without the margin.
    EXPECT_EQ(erreurMontantReglement(u"0,39"_s, 0.38), std::nullopt);
    EXPECT_EQ(erreurMontantReglement(u"0,40"_s, 0.38), u"Le montant dépasse le reste dû (0,38 € TTC)"_s);
    // The margin also works downwards. Paying 0,37 of 0,38 leaves one cent, and the invoice is
    // announced as settled.
    EXPECT_EQ(indicationReglement(u"0,37"_s, 0.38), u"La facture sera soldée."_s);

    const FactureB2B credite = accountFacture(u"EMISE"_s, 120.30, 0.08);
    // 12030 cents less 8 already credited leaves 12022. With the one-cent margin the highest
    // accepted amount is 12023, so 120,23 passes and 120,24 does not.
    EXPECT_EQ(resteAvoirableCentimes(credite), 12022);
    const auto montant = [&](const QString& typed) {
        return validerSaisieAvoir(credite,
                                  {.mode = ModeAvoir::montantLibre, .motif = u"abcde"_s, .montant = typed})
            .montant;
    };
    EXPECT_EQ(montant(u"120,23"_s), std::nullopt);
    EXPECT_TRUE(montant(u"120,24"_s).has_value());
    // One cent is left to credit, 30 less 29, and the invoice already counts as wholly credited.
    // The 0,50 € left in the test above is enough to go on.
    EXPECT_TRUE(blocageAvoir(accountFacture(u"EMISE"_s, 0.30, 0.29)).has_value());
}

TEST(ReglementB2B, TheAmountTheHintTheReferenceAndTheVerdicts) {
    // A text that is not a number, an amount that is not positive and an amount over the balance
    // each have their own sentence. The upper limit here is 250,01.
    EXPECT_EQ(erreurMontantReglement(u"abc"_s, 250.0), u"Montant invalide"_s);
    EXPECT_EQ(erreurMontantReglement(u"-3"_s, 250.0), u"Le montant doit être supérieur à 0"_s);
    EXPECT_EQ(erreurMontantReglement(u"250,02"_s, 250.0), u"Le montant dépasse le reste dû (250,00 € TTC)"_s);
    // When the remaining amount is not known there is no upper limit to apply, so the same 250,02
    // is let through.
    EXPECT_EQ(erreurMontantReglement(u"250,02"_s, std::nullopt), std::nullopt);
    EXPECT_EQ(indicationReglement(u"100"_s, 250.0),
              u"Règlement partiel : il restera 150,00 € TTC à recevoir."_s);
    // The dot and the comma must lead to the same hint, so a payment of the full 12,50 € is
    // recognised whichever way it is typed.
    EXPECT_EQ(indicationReglement(u"12.5"_s, 12.5), indicationReglement(u"12,5"_s, 12.5));
    // A cheque needs a reference, and blanks do not count as one. Cash is accepted without any.
    EXPECT_EQ(erreurReferenceReglement(MoyenPaiementB2BRecu::cheque, u"  "_s),
              u"Référence obligatoire pour un chèque (pièce justificative exigée en comptabilité)"_s);
    EXPECT_EQ(erreurReferenceReglement(MoyenPaiementB2BRecu::especes, QString()), std::nullopt);

    struct Row {
        std::exception_ptr error;
        bool refuse;
        QString start;
    };
    // The flag separates a clear refusal from a failure that does not tell whether the payment was
    // recorded, which here means the 500 and the network error. An error code comes before the
    // general sentence of its status: a 400 with EXERCICE_CLOS names the closed year, and a 400
    // without a code only says that the payment is impossible.
    const Row rows[] = {
        {std::make_exception_ptr(UnknownException(u"x"_s, 400, AppErrorDetails{.code = u"EXERCICE_CLOS"_s})),
         true, u"Cette date tombe dans un exercice comptable clôturé"_s},
        {std::make_exception_ptr(
             ConflictException(u"x"_s, AppErrorDetails{.code = u"PAIEMENT_AVANT_EMISSION"_s})),
         true, u"La date de règlement précède"_s},
        {std::make_exception_ptr(UnknownException(u"x"_s, 400)), true, u"Règlement impossible"_s},
        {std::make_exception_ptr(UnauthorizedException()), true, u"Session expirée"_s},
        {std::make_exception_ptr(ForbiddenException()), true, u"Vous n'avez pas l'autorisation"_s},
        {std::make_exception_ptr(NotFoundException()), true, u"Facture introuvable."_s},
        {std::make_exception_ptr(ConflictException()), true, u"Seule une facture émise"_s},
        {std::make_exception_ptr(ValidationException()), true, u"Données invalides."_s},
        {std::make_exception_ptr(ServerException(u"x"_s, 500)), false, u"La connexion a été interrompue"_s},
        {std::make_exception_ptr(NetworkException()), false, u"La connexion a été interrompue"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start.toStdString());
        // The exception pointers keep the concrete types, so the errors of all the rows fit in one
        // table. Rethrowing and catching by reference hands that concrete type to the verdict.
        try {
            std::rethrow_exception(row.error);
        } catch (const AppException& e) {
            const VerdictReglementB2B verdict = verdictReglementB2B(e);
            EXPECT_EQ(verdict.refuse, row.refuse);
            EXPECT_TRUE(verdict.message.startsWith(row.start)) << verdict.message.toStdString();
        }
    }
}

TEST(AccountPageTexts, InvoicingTheProfileAndTheDisputes) {
    // A default result stands for an invoice that was issued while no e-mail left. The text must
    // say both, so that nobody issues the invoice a second time.
    EXPECT_EQ(facturerNowOutcome({}),
              (FacturerNowOutcome{
                  false, u"E-mail non parti"_s,
                  u"La facture est émise, mais son lien de paiement en ligne n'a pas pu être créé : "
                  u"aucun e-mail n'est parti. Envoyez-la depuis l'onglet Factures."_s}));
    EXPECT_TRUE(
        facturerNowOutcome({.emailEnvoye = true}).description.startsWith(u"La facture a été envoyée"_s));
    // For this code the server's own message is shown, and not the general sentence about rights
    // that a 403 would suggest.
    EXPECT_EQ(
        facturerNowFailureMessage(std::make_exception_ptr(ForbiddenException(
            u"TVA du vendeur manquante"_s, AppErrorDetails{.code = u"FACTURE_B2B_TVA_VENDEUR_MANQUANTE"_s}))),
        u"TVA du vendeur manquante"_s);
    EXPECT_EQ(litigeFailureMessage(std::make_exception_ptr(ConflictException()), u"reprises"_s),
              u"Un motif de litige est obligatoire."_s);
    // The last argument completes the sentence, "n'ont pas été reprises", so one function can
    // serve more than one action on the reminders.
    EXPECT_EQ(litigeFailureMessage(std::make_exception_ptr(ServerException()), u"reprises"_s),
              u"Une erreur est survenue, les relances n'ont pas été reprises."_s);

    FactureImpayee f;
    // 23:30 UTC is chosen close to midnight: the expected day is the UTC one, 05/03, where Paris
    // time would already give the 6th.
    f.dateEcheance = QDateTime(QDate(2026, 3, 5), QTime(23, 30), Qt::UTC);
    f.joursRetard = 1;
    EXPECT_EQ(echeanceLibelle(f, false), u"Échéance le 05/03/2026 · 1 jour de retard"_s);
    // The delay takes a plural from two days on. The flag shortens the year to two digits and
    // leaves the rest of the line alone.
    f.joursRetard = 12;
    EXPECT_EQ(echeanceLibelle(f, true), u"Échéance le 05/03/26 · 12 jours de retard"_s);
    // A negative delay means that the invoice is not due yet, so the date stands alone.
    f.joursRetard = -2;
    EXPECT_EQ(echeanceLibelle(f, false), u"Échéance le 05/03/2026"_s);

    // Each text breaks a different rule: a required field left empty, a number with a space in its
    // thousands, and a delay one day over the limit of 60.
    ClientProFormTexts texts{{u"raison_sociale"_s, QString()},
                             {u"encours_max_eur"_s, u"1 500,50"_s},
                             {u"delai_paiement_jours"_s, u"61"_s}};
    const ClientProFieldErrors errors = checkFields(clientProProfileSpecs(), texts);
    EXPECT_EQ(formErrorFor(errors, u"raison_sociale"_s), u"Le champ « Raison sociale » est requis."_s);
    EXPECT_EQ(formErrorFor(errors, u"encours_max_eur"_s), u"Doit être un nombre."_s);
    EXPECT_EQ(formErrorFor(errors, u"delai_paiement_jours"_s),
              u"« Délai de paiement » doit être compris entre 0 et 60."_s);
    // The summary names the fields by their labels, not their keys, in the order of the profile's
    // fields.
    EXPECT_EQ(profileErrorsSummary(errors),
              u"Champs à corriger : Raison sociale, Encours max, Délai de paiement"_s);
    texts = {{u"raison_sociale"_s, u"A"_s},
             {u"encours_max_eur"_s, u"1500,50"_s},
             {u"delai_paiement_jours"_s, u"30,5"_s}};
    EXPECT_TRUE(checkFields(clientProProfileSpecs(), texts).isEmpty());
    Json body = Json::object();
    writeFields(clientProProfileSpecs(), texts, body);
    // The comma typed by the user becomes a real number in the body, 1500.5, not a text.
    EXPECT_EQ(body["encours_max_eur"].toDouble(), 1500.5);
    EXPECT_FALSE(body.contains("delai_paiement_jours"));
}

// The profile form filled from an account and saved untouched sends every field back as the
// account holds it, each row under its key; blanks are left out or, for the fields the server
// empties, sent as null.
TEST(ClientProProfileValues, AnUntouchedProfileSendsBackWhatTheAccountHolds) {
    // The billing address differs from the main one in its street, second line, postcode and town,
    // so a value written under the other address's key would be caught.
    ClientProOverview account;
    account.raisonSociale = u"Traiteur Dupuis"_s;
    account.codeNaf = u"5621Z"_s;
    account.adresseLigne1 = u"4 rue Montorgueil"_s;
    account.adresseLigne2 = u"Bât. B"_s;
    account.codePostal = u"75002"_s;
    account.ville = u"Paris"_s;
    account.pays = u"FR"_s;
    account.facturationAdresseLigne1 = u"BP 12"_s;
    account.facturationAdresseLigne2 = u"Service compta"_s;
    account.facturationCodePostal = u"75080"_s;
    account.facturationVille = u"Paris Cedex 02"_s;
    account.facturationPays = u"FR"_s;
    account.contactNom = u"Claire Dupuis"_s;
    account.contactEmail = u"claire@dupuis.fr"_s;
    account.contactTelephone = u"06 12 34 56 78"_s;
    account.encoursMaxEur = 1500.0;
    account.delaiPaiementJours = 45;
    account.notesInternes = u"Livrer avant 11 h"_s;

    account.frequenceFacturation = FrequenceFacturation::mensuelle;
    account.jourFacturation = 5;
    account.moyenPaiementPrefere = MoyenPaiementB2BPref::cheque;

    const QList<FieldSpec<ClientProFiche>> specs = clientProProfileSpecs();
    // The field specs are typed on the base record ClientProFiche, so the overview is passed as
    // that base for the types to match.
    ClientProFormTexts texts = readFields(specs, static_cast<const ClientProFiche&>(account));
    // The limit is a double and its text keeps a decimal, "1500.0". The form must accept its own
    // text again, which the check below confirms.
    EXPECT_EQ(texts.value(u"encours_max_eur"_s), u"1500.0"_s);
    EXPECT_TRUE(checkFields(specs, texts).isEmpty());
    Json body = Json::object();
    writeFields(specs, texts, body);
    // The loop goes through the specs themselves, so a field added to the profile is covered at
    // once and must be given a value in the account above.
    for (const FieldSpec<ClientProFiche>& spec : specs) {
        const std::string key = spec.key.toStdString();
        ASSERT_TRUE(body.contains(key)) << key;
        // Three fields travel as numbers and are compared with the account's values. The others
        // are sent as the text the form holds.
        if (key == "encours_max_eur") {
            EXPECT_EQ(body[key].toDouble(), 1500.0);
        } else if (key == "delai_paiement_jours") {
            EXPECT_EQ(body[key].toInt64(), 45);
        } else if (key == "jour_facturation") {
            EXPECT_EQ(body[key].toInt64(), 5);
        } else {
            EXPECT_EQ(body[key].toString(), texts.value(spec.key)) << key;
        }
    }
    // The two choices are sent as their wire codes in capitals, the same texts the form holds for
    // them.
    EXPECT_EQ(body["moyen_paiement_prefere"].toString(), u"CHEQUE"_s);
    EXPECT_EQ(body["frequence_facturation"].toString(), u"MENSUELLE"_s);

    // This account has only a name and an e-mail, so the rest of the form is blank. It shows what
    // an empty field becomes, which the full account above cannot.
    ClientProOverview blank;
    blank.raisonSociale = u"Traiteur Dupuis"_s;
    blank.contactEmail = u"claire@dupuis.fr"_s;
    texts = readFields(specs, static_cast<const ClientProFiche&>(blank));
    Json emptied = Json::object();
    writeFields(specs, texts, emptied);
    // These fields may be emptied, so their blank is sent as an explicit null that tells the
    // server to erase the value.
    for (const QString& key : {u"code_naf"_s, u"adresse_ligne2"_s, u"facturation_adresse_ligne2"_s}) {
        EXPECT_TRUE(emptied.contains(key.toStdString()) && emptied[key.toStdString()].isNull())
            << key.toStdString();
    }
    // The delay is a plain number in the record, so an account where it was never set reads as 0
    // and sends 0, neither null nor left out.
    EXPECT_EQ(emptied["delai_paiement_jours"].toInt64(), 0);
    // A blank in these fields sends no key at all, so the body says nothing about the value the
    // server holds.
    for (const QString& key : {u"contact_nom"_s, u"facturation_ville"_s, u"encours_max_eur"_s,
                               u"notes_internes"_s, u"jour_facturation"_s}) {
        EXPECT_FALSE(emptied.contains(key.toStdString())) << key.toStdString();
    }
}

}  // namespace
}  // namespace tavik::clients_pro
