// The rules every supplier payment screen shares: which payment is in flight or can be taken up,
// the amount proposed, a refused over-payment, the bank's reason texts, the menus by rights, the
// schedule's figures, merge and order, and the SEPA file names.

#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "core/api/app_exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Feeds the payment rules with small hand-built invoices, payments and exceptions, then compares
// the choices, figures and French texts they return. Two builders supply the data: one makes a
// payment that varies by id, status and planned date, the other a refusal that carries an HTTP
// answer. Amount and creation date are the same for each built payment, so a test that depends on
// another field sets it itself. No state is shared between tests, and dates are fixed values, so
// results do not depend on the day of the run.
PaiementFournisseur paiementRegle(const QString& id, const QString& statut,
                                  std::optional<QDateTime> prevue = std::nullopt) {
    PaiementFournisseur p;
    p.id = id;
    p.statut = statut;
    p.montant = u"10.00"_s;
    p.createdAt = PreciseDateTime(QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC));
    if (prevue) {
        p.datePrevue = PreciseDateTime(*prevue);
    }
    return p;
}

// The rules read the server's answer through the exception's cause, so the body goes there and not
// in the message. With avecReponse false, the cause has neither status nor body, as when no answer
// came back, while the error code stays set.
ConflictException refus(const QString& code, const QByteArray& body, bool avecReponse = true) {
    auto cause = std::make_shared<HttpFailure>();
    cause->kind = HttpFailureKind::badResponse;
    if (avecReponse) {
        cause->statusCode = 422;
        cause->body = body;
    }
    return ConflictException(u"refusé"_s, AppErrorDetails{.code = code, .cause = cause});
}

TEST(PaiementRegles, PaymentsInFlightAndToTakeUp) {
    Facture sans;
    EXPECT_FALSE(paiementEnVol(sans));
    EXPECT_FALSE(paiementReprisable(sans));
    Facture f;
    // Four statuses on one invoice show that the choice goes by status and not by place: the
    // planned payment is taken up from second position, and the initiated one is found in flight
    // although it comes last.
    f.paiements = {paiementRegle(u"p1"_s, u"EXECUTE"_s), paiementRegle(u"p2"_s, u"PLANIFIE"_s),
                   paiementRegle(u"p3"_s, u"A_CONFIRMER"_s), paiementRegle(u"p4"_s, u"INITIE"_s)};
    EXPECT_EQ(paiementReprisable(f)->id, u"p2"_s);
    EXPECT_EQ(paiementEnVol(f)->id, u"p4"_s);
    EXPECT_TRUE(aUnPaiementReprisable(f));
}

TEST(PaiementRegles, AmountProposedForANewPayment) {
    struct EngageableCase {
        const char* aEngager;
        const char* engage;
        const char* restant;
        double attendu;
    };
    // The amount still to commit wins when it is above zero: 250.00 gives 250 even with 999
    // remaining. At zero, an amount already committed blocks the fallback, so 100 committed and
    // 100 remaining propose 0. With nothing committed, the remaining amount is used, as 80.5
    // shows. Text that is not a number, such as "abc", counts as zero and reaches the same
    // fallback, giving 12.
    const EngageableCase cases[] = {
        {"250.00", "0", "999", 250.0}, {"0", "100", "100", 0.0}, {"0", "0", "80.5", 80.5},
        {"0", "0", "0", 0.0},          {"abc", "0", "12", 12.0},
    };
    for (const EngageableCase& c : cases) {
        Facture f;
        f.montantRestantAEngager = QString::fromLatin1(c.aEngager);
        f.montantEngage = QString::fromLatin1(c.engage);
        f.montantRestant = QString::fromLatin1(c.restant);
        EXPECT_DOUBLE_EQ(montantEngageablePourSaisie(f), c.attendu) << c.aEngager << " " << c.engage;
    }
}

TEST(PaiementRegles, OverPaymentDetailsAndTheirExplanation) {
    // The body mixes amounts sent as JSON strings ("500") and as JSON numbers (400), and both
    // forms must be read. The figures agree with each other: 400 − 100.50 = 299.50.
    const auto details = surPaiementDetails(
        refus(u"SUR_PAIEMENT"_s, R"({"code":"SUR_PAIEMENT","montant_demande":"500","montant_ttc":400,)"
                                 R"("montant_deja_regle":"100.50","montant_engageable":299.5})"));
    ASSERT_TRUE(details);
    EXPECT_DOUBLE_EQ(details->montantDemande, 500);
    EXPECT_DOUBLE_EQ(details->montantDejaRegle, 100.5);
    // Absent: 0, so the short sentence and no take-up button.
    EXPECT_DOUBLE_EQ(details->montantDejaEngage, 0);
    EXPECT_EQ(surPaiementMessageFr(*details),
              u"Il reste 299,50 € à payer sur cette facture (400,00 € TTC − 100,50 € déjà réglé)."_s);
    // An amount already committed switches the sentence from "à payer" to "à engager" and adds a
    // third term. The amount left is printed as received: it stays at 299,50 here and is not
    // recomputed from the three other figures.
    SurPaiementDetails engage = *details;
    engage.montantDejaEngage = 50;
    EXPECT_EQ(
        surPaiementMessageFr(engage),
        u"Il reste 299,50 € à engager sur cette facture (400,00 € TTC − 100,50 € déjà réglé − 50,00 € déjà "
        u"engagé sur un paiement en cours)."_s);
    // Another code, no answer, or a body that is not a JSON object: no details.
    EXPECT_FALSE(surPaiementDetails(refus(u"AUTRE"_s, R"({"montant_ttc":1})")));
    // The code matches here, so it is the lack of an answer alone that yields no details.
    EXPECT_FALSE(surPaiementDetails(refus(u"SUR_PAIEMENT"_s, {}, false)));
    EXPECT_FALSE(surPaiementDetails(refus(u"SUR_PAIEMENT"_s, "%PDF-1.4")));
    EXPECT_FALSE(surPaiementDetails(refus(u"SUR_PAIEMENT"_s, "[1,2]")));
}

TEST(PaiementRegles, BankReasonTexts) {
    struct RaisonCase {
        std::optional<QString> code;
        QString texte;
    };
    // A null code and an empty one both give the general sentence, with no empty brackets after
    // it. The lookup is case-sensitive: "am04" misses the text for "AM04" and is treated as
    // unknown, and an unknown code is quoted exactly as received.
    const RaisonCase cases[] = {
        {std::nullopt, u"Virement non abouti"_s},
        {u""_s, u"Virement non abouti"_s},
        {u"AM04"_s, u"Provision insuffisante sur votre compte"_s},
        {u"FRAD"_s, u"Suspicion de fraude — contactez votre banque"_s},
        {u"EXERCICE_CLOS"_s, u"Virement exécuté mais exercice comptable clôturé — confirmez manuellement"_s},
        {u"PDNG_TIMEOUT"_s, u"Votre banque ne confirme pas l'exécution — vérifiez votre relevé"_s},
        {u"am04"_s, u"Virement non abouti (code am04)"_s},
        {u"XX99"_s, u"Virement non abouti (code XX99)"_s},
    };
    for (const RaisonCase& c : cases) {
        EXPECT_EQ(pspStatusReasonFr(c.code), c.texte) << c.code.value_or(u"<none>"_s).toStdString();
    }
    // A payment with a null status still gets a label, the one for an external payment.
    EXPECT_EQ(paiementStatutAffichage(QString()).libelle, u"Externe"_s);
    EXPECT_EQ(paiementStatutAffichage(u"INITIE"_s).ton, PaiementTon::violet);
}

TEST(PaiementRegles, MenuEntriesByStatusAndRights) {
    // Joins the entries in the order returned, so each expectation checks the order as well as the
    // presence of entries. An empty menu gives an empty string.
    const auto valeurs = [](const QString& statut, bool manage, bool execute) {
        QStringList out;
        for (const EntreeMenuPaiement& e : entreesMenuPaiement(statut, manage, execute)) {
            out << e.valeur;
        }
        return out.join(u',');
    };
    EXPECT_EQ(valeurs(u"PLANIFIE"_s, true, true), u"replanifier,export,annuler"_s);
    // The two rights act separately: rescheduling and cancelling remain with the manage right
    // alone, and the export with the execute right alone.
    EXPECT_EQ(valeurs(u"PLANIFIE"_s, true, false), u"replanifier,annuler"_s);
    EXPECT_EQ(valeurs(u"PLANIFIE"_s, false, true), u"export"_s);
    EXPECT_EQ(valeurs(u"PLANIFIE"_s, false, false), u""_s);
    EXPECT_EQ(valeurs(u"A_CONFIRMER"_s, true, true), u"confirmer,export,annuler"_s);
    EXPECT_EQ(valeurs(u"A_CONFIRMER"_s, true, false), u"annuler"_s);
    EXPECT_EQ(valeurs(u"INITIE"_s, true, false), u""_s);
    EXPECT_EQ(valeurs(u"INITIE"_s, false, true), u"psp-reouvrir,psp-abandonner"_s);
    EXPECT_EQ(valeurs(u"EXTERNE"_s, false, true), u"contre-passer"_s);
    EXPECT_EQ(valeurs(u"ANNULE"_s, true, true), u""_s);
    // The export entry keeps its value but is worded as a new download once the payment awaits
    // confirmation. Index 1 relies on another entry still coming before it when the manage right
    // is missing.
    EXPECT_EQ(entreesMenuPaiement(u"A_CONFIRMER"_s, false, true)[1].libelle, u"Retélécharger le SEPA"_s);
}

TEST(PaiementRegles, ScheduleFiguresCountDaysFromToday) {
    const QDate aujourdhui(2026, 12, 18);
    // Midnight in local time, so the planned date falls on the intended calendar day.
    const auto le = [](QDate d) { return QDateTime(d, QTime(0, 0)); };
    const PaiementFournisseur aujourdhuiMeme = paiementRegle(u"a"_s, u"PLANIFIE"_s, le(aujourdhui));
    const PaiementFournisseur hier = paiementRegle(u"b"_s, u"PLANIFIE"_s, le(aujourdhui.addDays(-1)));
    const PaiementFournisseur septJours = paiementRegle(u"c"_s, u"PLANIFIE"_s, le(aujourdhui.addDays(7)));
    const PaiementFournisseur huitJours = paiementRegle(u"d"_s, u"PLANIFIE"_s, le(aujourdhui.addDays(8)));
    const PaiementFournisseur aConfirmer =
        paiementRegle(u"e"_s, u"A_CONFIRMER"_s, le(aujourdhui.addDays(-4)));
    // The coming week includes both ends: today and day 7 (25 December) are in, day 8 is out. Late
    // means strictly before today, so a payment is never both, and one planned for day 8 is
    // neither.
    EXPECT_TRUE(estAVenir7j(aujourdhuiMeme, aujourdhui));
    EXPECT_FALSE(estEnRetard(aujourdhuiMeme, aujourdhui));
    EXPECT_TRUE(estEnRetard(hier, aujourdhui));
    EXPECT_FALSE(estAVenir7j(hier, aujourdhui));
    EXPECT_TRUE(estAVenir7j(septJours, aujourdhui));
    EXPECT_FALSE(estAVenir7j(huitJours, aujourdhui));
    EXPECT_FALSE(estEnRetard(huitJours, aujourdhui));
    // Planned four days ago but awaiting confirmation: the status keeps it out of both figures,
    // whatever its date.
    EXPECT_FALSE(estEnRetard(aConfirmer, aujourdhui));
    EXPECT_FALSE(estAVenir7j(aConfirmer, aujourdhui));
}

TEST(PaiementRegles, SelectableOnlyWithACheckedIban) {
    PaiementFournisseur p = paiementRegle(u"p"_s, u"PLANIFIE"_s);
    EXPECT_FALSE(estSelectionnable(p));  // no IBAN check
    // The check result has three states. Unset and false both refuse selection; only true allows
    // it.
    p.fournisseurIbanValide = false;
    EXPECT_FALSE(estSelectionnable(p));
    p.fournisseurIbanValide = true;
    EXPECT_TRUE(estSelectionnable(p));
    // The IBAN is still valid here, so the status alone now refuses the selection.
    p.statut = u"INITIE"_s;
    EXPECT_FALSE(estSelectionnable(p));
}

TEST(PaiementRegles, TwoAnswersMergedOnceAndSorted) {
    const auto le = [](int jour) { return QDateTime(QDate(2026, 12, jour), QTime(0, 0)); };
    PaiementFournisseur premier = paiementRegle(u"x"_s, u"A_CONFIRMER"_s, le(10));
    PaiementFournisseur doublon = premier;
    // A different amount under the same id shows which copy survives the merge.
    doublon.montant = u"99.00"_s;
    // Five payments go in and four come out, as "x" is in both answers. The merged order is latest
    // planned date first: 20, 10, then 3 December.
    const QList<PaiementFournisseur> merged = fusionnerPaiements(
        {premier, paiementRegle(u"y"_s, u"PLANIFIE"_s, le(3))},
        {doublon, paiementRegle(u"z"_s, u"EXTERNE"_s), paiementRegle(u"w"_s, u"EXECUTE"_s, le(20))});
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(merged[0].id, u"w"_s);
    EXPECT_EQ(merged[1].id, u"x"_s);
    EXPECT_EQ(merged[1].montant, u"10.00"_s);  // the first answer's wins
    EXPECT_EQ(merged[2].id, u"y"_s);
    EXPECT_EQ(merged[3].id, u"z"_s);  // undated last
    // The list's order: open ones by planned date (undated after), then the settled, latest first.
    PaiementFournisseur ouvertSansDate = paiementRegle(u"o"_s, u"INITIE"_s);
    PaiementFournisseur regleAncien = paiementRegle(u"r1"_s, u"EXECUTE"_s);
    // Settled payments are ranked by the date they ended, which is the payment date for an
    // executed one and the cancellation date for a cancelled one. Thus r2, cancelled on the 5th,
    // comes before r1, paid on the 1st.
    regleAncien.datePaiement = PreciseDateTime(le(1));
    PaiementFournisseur regleRecent = paiementRegle(u"r2"_s, u"ANNULE"_s);
    regleRecent.cancelledAt = PreciseDateTime(le(5));
    QStringList ordre;
    // The input is deliberately out of order. The open payments run the opposite way to the merge:
    // 3 December, 10 December, then the undated one.
    for (const PaiementFournisseur& p :
         ordreEcheancier({regleAncien, ouvertSansDate, premier, regleRecent, merged[2]})) {
        ordre << p.id;
    }
    EXPECT_EQ(ordre.join(u','), u"y,x,o,r2,r1"_s);
}

TEST(PaiementRegles, FileNamesAndIban) {
    // The slash and the space each become a hyphen, and the id is ignored because a reference
    // exists.
    EXPECT_EQ(nomFichierSepa(u"F/2024 001"_s, u"id"_s), u"virement-sepa-F-2024-001.xml"_s);
    // Without a reference the id takes its place; its underscore and hyphen are kept.
    EXPECT_EQ(nomFichierSepa(std::nullopt, u"achat_7-b"_s), u"virement-sepa-achat_7-b.xml"_s);
    // The accented letter and the dot are each replaced, and neighbouring hyphens are not merged,
    // hence two in a row.
    EXPECT_EQ(nomFichierSepa(u"Fé.1"_s, u"id"_s), u"virement-sepa-F--1.xml"_s);
    EXPECT_EQ(nomFichierPain001(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              u"pain001-20260304050607.xml"_s);
    // Spaces and tabs are dropped first, then the text is put in capitals and cut into groups of
    // four. The 27 characters leave a last group of three.
    EXPECT_EQ(formatIban(u" fr76 3000  4000 0312\t3456 7890 143"_s), u"FR76 3000 4000 0312 3456 7890 143"_s);
}

TEST(PaiementRegles, AmountsTypedAreReadAsTyped) {
    // A comma is read as the decimal mark. Outer spaces are ignored and a third decimal is kept
    // without rounding, but a thousands separator, whether space or dot, makes the whole entry
    // unreadable rather than giving a guessed amount.
    EXPECT_DOUBLE_EQ(*montantSaisi(u"12,5"_s), 12.5);
    EXPECT_DOUBLE_EQ(*montantSaisi(u" 12.345 "_s), 12.345);
    EXPECT_FALSE(montantSaisi(u"1 000"_s));
    EXPECT_FALSE(montantSaisi(u"1.000,50"_s));
    EXPECT_FALSE(montantSaisi(u"abc"_s));
    EXPECT_EQ(montantDeuxDecimales(1234.5), u"1234,50"_s);
}

TEST(PaiementRegles, RefusalTextsByCodeThenStatus) {
    // An empty code becomes an absent one, which leaves the HTTP status to choose the text. The
    // message "x" matches no expected sentence, so a text copied from the exception would fail the
    // test.
    const auto avec = [](const QString& code, int status) {
        auto cause = std::make_shared<HttpFailure>();
        cause->statusCode = status;
        return ServerException(
            u"x"_s, status,
            AppErrorDetails{.code = code.isEmpty() ? std::nullopt : std::optional(code), .cause = cause});
    };
    EXPECT_EQ(
        frExportErrorEcheancier(avec(u"PAIEMENT_STATUT_INVALIDE"_s, 409)),
        u"Un des paiements sélectionnés n'est plus exportable (déjà exécuté ou annulé). Actualisez la page."_s);
    EXPECT_EQ(frExportErrorEcheancier(avec({}, 404)), u"Paiement introuvable."_s);
    // The same 409 without a code reads differently by action: already executed or cancelled here,
    // an unvalidated invoice when scheduling.
    EXPECT_EQ(frActionErrorEcheancier(avec({}, 409)),
              u"Action impossible : le paiement a déjà été exécuté ou annulé."_s);
    EXPECT_EQ(frPspErrorEcheancier(avec(u"LINK_INVALIDE"_s, 409)),
              u"La page de paiement a expiré. Abandonnez l'initiation puis relancez le virement."_s);
    EXPECT_EQ(frPaiementError(avec(u"FACTURE_NON_VALIDEE"_s, 409)),
              u"Validez cette facture pour pouvoir la payer."_s);
    EXPECT_EQ(frPspInitierError(avec(u"PLAFOND_DEPASSE"_s, 422)),
              u"Montant supérieur au plafond de virement in-app. Utilisez l'export SEPA ou ajustez le "
              u"plafond dans les "
              u"réglages."_s);
    // The flag selects the credit note wording for a 409; the next case passes false and gets its
    // text from the code.
    EXPECT_EQ(frRecordError(avec({}, 409), true), u"Impossible d'enregistrer : l'avoir doit être validé."_s);
    EXPECT_EQ(frRecordError(avec(u"SUR_PAIEMENT"_s, 422), false),
              u"Le montant dépasse ce qu'il reste à engager sur cette facture."_s);
    EXPECT_EQ(frProgrammerError(avec({}, 409)),
              u"Impossible de programmer : la facture doit être validée."_s);
    // This code has no wording of its own for reopening, and the 409 adds none, so the general
    // sentence is returned.
    EXPECT_EQ(frPspReouvrirError(avec(u"AVOIR_NON_PAYABLE_PAR_VIREMENT"_s, 409)),
              u"Une erreur est survenue, réessayez."_s);
}

}  // namespace
}  // namespace tavik::achats
