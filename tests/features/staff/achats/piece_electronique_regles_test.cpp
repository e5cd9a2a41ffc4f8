// The rules behind a purchase's electronic piece: the actions its state allows, the merged history
// of statuses sent and events received, the quantities of the detail tab and the link to a goods
// receipt.

#include "features/staff/achats/factures/utils/actions_einvoice.h"
#include "features/staff/achats/factures/utils/historique_einvoice.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_detail_onglet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

// Builds a sent status from its code, time and outcome. The other fields keep their defaults, so a
// test that needs a reason, a code or an error sets them on the returned entry.
EinvoiceAckHistoryEntry ackHistorique(std::optional<QString> cible, std::optional<QString> quand,
                                      bool succes = true) {
    EinvoiceAckHistoryEntry e;
    e.targetStatus = std::move(cible);
    e.attemptedAt = std::move(quand);
    e.success = succes;
    return e;
}

EinvoiceLifecycleEvent evenementHistorique(std::optional<QString> type, std::optional<QString> quand) {
    EinvoiceLifecycleEvent e;
    e.eventType = std::move(type);
    e.receivedAt = std::move(quand);
    return e;
}

// Reduces the merged entries to their labels, in order, so that one list comparison checks the
// wording, the order and the number of rows together.
QStringList libellesDe(const QList<HistoriqueEinvoiceEntree>& entrees) {
    QStringList out;
    for (const HistoriqueEinvoiceEntree& e : entrees) {
        out << e.libelle;
    }
    return out;
}

// The state of the e-invoice picks the set of actions and the state of the purchase can empty it.
// On a draft still waiting, the dispute flag adds contester in front of refuser and ignorer.
// IGNOREE gives reintegrer alone, whether the purchase is BROUILLON or VALIDEE. The lists are
// compared in order, so moving an action also fails the test.
TEST(PieceElectroniqueRegles, ActionsByStateOfThePurchaseAndTheEInvoice) {
    using A = ActionEinvoice;
    struct ActionsCase {
        bool litige;
        const char16_t* achat;
        const char16_t* einvoice;
        QList<ActionEinvoice> attendu;
    };
    const ActionsCase cases[] = {
        {false, u"BROUILLON", u"EN_ATTENTE", {A::refuser, A::ignorer}},
        {true, u"BROUILLON", u"EN_ATTENTE", {A::contester, A::refuser, A::ignorer}},
        {true, u"BROUILLON", u"RECEPTION_CREE", {A::contester, A::refuser, A::ignorer}},
        {true, u"VALIDEE", u"IGNOREE", {A::reintegrer}},
        {false, u"BROUILLON", u"IGNOREE", {A::reintegrer}},
        {true, u"VALIDEE", u"EN_ATTENTE", {}},
        {true, u"BROUILLON", u"ACHAT_CREE", {}},
        {true, u"BROUILLON", u"REFUSEE", {}},
    };
    for (const ActionsCase& c : cases) {
        // The streamed text names the failing row, since each row fails on the same line of code.
        EXPECT_EQ(
            actionsEinvoiceDisponibles(c.litige, QString::fromUtf16(c.achat), QString::fromUtf16(c.einvoice)),
            c.attendu)
            << QString::fromUtf16(c.achat).toStdString() << " "
            << QString::fromUtf16(c.einvoice).toStdString() << " " << c.litige;
    }
}

TEST(PieceElectroniqueRegles, HistoryNewestFirstStatusesBeforeEventsUndatedLast) {
    const QList<EinvoiceAckHistoryEntry> statuts{
        ackHistorique(u"APPROVED"_s, u"2025-03-02T10:00:00Z"_s),
        ackHistorique(u"IN_HAND"_s, std::nullopt),
        ackHistorique(u"PENDING"_s, u"2025-03-05T09:00:00Z"_s),
        ackHistorique(u"REFUSED"_s, u"pas une date"_s),
    };
    const QList<EinvoiceLifecycleEvent> evenements{
        evenementHistorique(u"RECEIVED"_s, u"2025-03-05T09:00:00Z"_s),
        evenementHistorique(u"PAYMENT_RECEIVED"_s, u"2025-03-05T10:00:00Z"_s),
        evenementHistorique(std::nullopt, u"   "_s),
        // 11:00 at +02:00 is 09:00 UTC: before the 10:00 UTC event, after the 09:30 UTC one.
        evenementHistorique(u"DEPOSEE"_s, u"2025-03-03T11:00:00+02:00"_s),
        evenementHistorique(u"EXPEDIEE"_s, u"2025-03-03T09:30:00Z"_s),
    };
    const QList<HistoriqueEinvoiceEntree> entrees = fusionnerHistoriqueEinvoice(statuts, evenements);
    // The two 09:00 entries of 5 March tie, and the sent PENDING goes before the received event.
    // EXPEDIEE at 09:30 UTC precedes DEPOSEE, which is 09:00 UTC once its offset is applied. The
    // last three have no usable date: the two statuses keep their given order, then comes the
    // event with neither type nor date.
    EXPECT_EQ(libellesDe(entrees),
              (QStringList{u"Paiement encaissé signalé par le fournisseur (212)"_s,
                           u"Aucun statut encore émis"_s, u"Réception confirmée par la Plateforme Agréée"_s,
                           u"Événement « EXPEDIEE »"_s, u"Événement « DEPOSEE »"_s,
                           u"Facture approuvée (205)"_s, u"Prise en charge annoncée au fournisseur (204)"_s,
                           u"Facture refusée (210)"_s, u"Événement reçu de la Plateforme Agréée"_s}));
    // Undated: the text as received stays for the row.
    EXPECT_FALSE(entrees[6].date);
    EXPECT_FALSE(entrees[6].dateBrute);
    // A time that can't be parsed leaves date empty but keeps its raw text, whereas entry 6 never
    // had a time and so has neither.
    EXPECT_EQ(entrees[7].dateBrute, u"pas une date"_s);
    EXPECT_FALSE(entrees[7].date);
    EXPECT_TRUE(entrees[0].succes);
    EXPECT_FALSE(entrees[0].emise);
    EXPECT_TRUE(entrees[1].emise);
}

TEST(PieceElectroniqueRegles, HistoryLabelsAndDetails) {
    EXPECT_EQ(libelleAckEmisFr(std::nullopt), u"Statut de cycle de vie"_s);
    EXPECT_EQ(libelleAckEmisFr(u"DISPUTED"_s), u"Facture contestée — en litige (207)"_s);
    EXPECT_EQ(libelleAckEmisFr(u"PAYMENT_SENT"_s), u"Paiement transmis (211)"_s);
    // An unlisted code is quoted as it stands, so a new status still gets a readable row.
    EXPECT_EQ(libelleAckEmisFr(u"X"_s), u"Statut « X »"_s);

    struct DetailCase {
        bool succes;
        std::optional<QString> raison;
        std::optional<QString> code;
        std::optional<QString> erreur;
        std::optional<QString> attendu;
    };
    // The detail joins the reason code's label, the free text and the failure with " · ", in that
    // order, and skips what is missing. "Motif : " appears only with a recognised code: CMD_ERR
    // gives "Erreur de commande", but the lower-case cmd_err leaves just "Texte" and __unknown__
    // leaves nothing. A blank error counts as no error text, so the failed sending falls back to
    // the sentence about trying again.
    const DetailCase cases[] = {
        {true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {false, std::nullopt, std::nullopt, u"  "_s, u"L'envoi n'a pas abouti — il reste rejouable."_s},
        {false, std::nullopt, std::nullopt, u"timeout"_s, u"L'envoi n'a pas abouti : timeout"_s},
        {true, u"  Fût non commandé "_s, u"CMD_ERR"_s, std::nullopt,
         u"Motif : Erreur de commande · Fût non commandé"_s},
        {true, u"Texte"_s, u"cmd_err"_s, std::nullopt, u"Texte"_s},
        {true, std::nullopt, u"__unknown__"_s, std::nullopt, std::nullopt},
        {false, u"Doublon"_s, u"DOUBLON"_s, u"refus"_s,
         u"Motif : Doublon (facture déjà reçue) · Doublon · L'envoi n'a pas abouti : refus"_s},
    };
    for (const DetailCase& c : cases) {
        EinvoiceAckHistoryEntry ack = ackHistorique(u"REFUSED"_s, u"2025-03-02T10:00:00Z"_s, c.succes);
        ack.reason = c.raison;
        ack.reasonCode = c.code;
        ack.error = c.erreur;
        const QList<HistoriqueEinvoiceEntree> entrees = fusionnerHistoriqueEinvoice({ack}, {});
        // Stops here on any other size, because the next lines read entry 0.
        ASSERT_EQ(entrees.size(), 1);
        EXPECT_EQ(entrees[0].detail, c.attendu) << c.attendu.value_or(u"-"_s).toStdString();
        EXPECT_EQ(entrees[0].succes, c.succes);
    }
}

// Quantities use a decimal comma, at most three decimals and no trailing zeros: 1.0004 rounds to 1
// and prints as "1", 2.3333 prints as "2,333".
TEST(PieceElectroniqueRegles, QuantitiesOfTheDetailTab) {
    EXPECT_EQ(quantitePieceFr(2), u"2"_s);
    EXPECT_EQ(quantitePieceFr(2.5), u"2,5"_s);
    EXPECT_EQ(quantitePieceFr(0.125), u"0,125"_s);
    EXPECT_EQ(quantitePieceFr(1.0004), u"1"_s);
    EXPECT_EQ(quantitePieceFr(2.3333), u"2,333"_s);
}

// Without a receipt, a stock entry is proposed only for a non-empty supplier id and a piece still
// EN_ATTENTE. With one, the receipt's own status decides between reprendre and validee, and the
// missing supplier id no longer matters.
TEST(PieceElectroniqueRegles, LinkToAGoodsReceipt) {
    const auto reception = [](const QString& numero, const QString& statut) {
        return std::optional<EinvoiceReceptionRef>(EinvoiceReceptionRef{u"rc1"_s, numero, statut});
    };
    EXPECT_EQ(lienEntreeStock(u"f1"_s, std::nullopt, u"EN_ATTENTE"_s), LienEntreeStock::proposer);
    EXPECT_EQ(lienEntreeStock(u""_s, std::nullopt, u"EN_ATTENTE"_s), LienEntreeStock::aucun);
    EXPECT_EQ(lienEntreeStock(std::nullopt, std::nullopt, u"EN_ATTENTE"_s), LienEntreeStock::aucun);
    EXPECT_EQ(lienEntreeStock(u"f1"_s, std::nullopt, u"ACHAT_CREE"_s), LienEntreeStock::aucun);
    EXPECT_EQ(lienEntreeStock(std::nullopt, reception(u"R-1"_s, u"BROUILLON"_s), u"ACHAT_CREE"_s),
              LienEntreeStock::reprendre);
    EXPECT_EQ(lienEntreeStock(std::nullopt, reception(u"R-1"_s, u"VALIDEE"_s), u"RECEPTION_CREE"_s),
              LienEntreeStock::validee);

    // A number is shown only for a validated receipt, and trimmed. The word "brouillon" in its
    // place, in either spelling tried here, is a placeholder and counts as no number, as do
    // blanks.
    EXPECT_EQ(numeroReceptionAffichable(reception(u" R-0042 "_s, u"VALIDEE"_s)), u"R-0042"_s);
    EXPECT_EQ(numeroReceptionAffichable(reception(u"Brouillon"_s, u"VALIDEE"_s)), std::nullopt);
    EXPECT_EQ(numeroReceptionAffichable(reception(u"BROUILLON"_s, u"VALIDEE"_s)), std::nullopt);
    EXPECT_EQ(numeroReceptionAffichable(reception(u"   "_s, u"VALIDEE"_s)), std::nullopt);
    EXPECT_EQ(numeroReceptionAffichable(reception(u"R-0042"_s, u"BROUILLON"_s)), std::nullopt);
    EXPECT_EQ(numeroReceptionAffichable(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace tavik::achats
