// The papers a terminal asks the demo for: an order's pre-bill and a payment's receipt, each
// with the restaurant's own printer and nobody else's; another kind, or another restaurant's
// order, is refused.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

QJsonObject payloadOf(const std::pair<int, QByteArray>& answer) {
    return QJsonDocument::fromJson(answer.second).object().value("agent_payload"_L1).toObject();
}

qint64 printsOf(DemoBackend& backend, const QString& paiementId) {
    return backend.store().find(u"paiements"_s, paiementId)->value("ticket_print_count"_L1).toInteger();
}

TEST(DemoPrintTicketKinds, EachKindAnswersItsPaperAndOnlyTheCallersPrinter) {
    DemoBackend backend(DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto ask = [](const QString& kind, const QString& device, const QString& commande,
                        const QString& paiement) {
        QJsonObject body{{u"device_id"_s, device}, {u"kind"_s, kind}};
        if (!paiement.isNull()) {
            body.insert(u"paiement_id"_s, paiement);
        }
        if (!commande.isNull()) {
            body.insert(u"commande_id"_s, commande);
        }
        body.insert(u"from_comptoir"_s, true);
        body.insert(u"open_drawer"_s, false);
        body.insert(u"do_print"_s, true);
        return body;
    };

    // The pre-bill of table 1: the lines still to pay, their VAT, a title that is no settled
    // bill's, and the counter register's printer.
    const auto preBill =
        owner.post(u"/pos/print-ticket"_s,
                   ask(u"PRE_ADDITION"_s, u"device-caisse-comptoir"_s, u"cmd-halles-1042"_s, {}));
    ASSERT_EQ(preBill.first, 200) << preBill.second.toStdString();
    const QJsonObject paper = payloadOf(preBill);
    EXPECT_EQ(paper.value("options"_L1).toObject().value("title"_L1).toString(), u"PRE_ADDITION"_s);
    EXPECT_EQ(paper.value("options"_L1).toObject().value("subtitle"_L1).toString(),
              u"Ne vaut pas ticket de caisse"_s);
    EXPECT_EQ(paper.value("facture_view"_L1).toObject().value("lines"_L1).toArray().size(), 4);
    EXPECT_FALSE(paper.value("facture_view"_L1).toObject().value("tva_summary"_L1).toArray().isEmpty());
    EXPECT_FALSE(paper.value("ticket"_L1).toObject().contains("numero_ticket_addition"_L1));
    EXPECT_EQ(paper.value("printer_config"_L1).toObject().value("connection_mode"_L1).toString(),
              u"NETWORK"_s);

    // The receipt asked for from a personal account has no printer to go to: it is not counted.
    const qint64 before = printsOf(backend, u"pay-bill-1042-a"_s);
    const auto personal =
        owner.post(u"/pos/print-ticket"_s, ask(u"ADDITION"_s, QString(u""_s), {}, u"pay-bill-1042-a"_s));
    ASSERT_EQ(personal.first, 200) << personal.second.toStdString();
    EXPECT_TRUE(payloadOf(personal).value("printer_config"_L1).toObject().isEmpty());
    EXPECT_EQ(printsOf(backend, u"pay-bill-1042-a"_s), before);
    const auto printed = owner.post(
        u"/pos/print-ticket"_s, ask(u"ADDITION"_s, u"device-caisse-comptoir"_s, {}, u"pay-bill-1042-a"_s));
    ASSERT_EQ(printed.first, 200) << printed.second.toStdString();
    EXPECT_EQ(printsOf(backend, u"pay-bill-1042-a"_s), before + 1);

    // Another kind, and another restaurant asking for this one's order or lending its printer.
    const auto unknown = owner.post(u"/pos/print-ticket"_s,
                                    ask(u"FACTURE"_s, u"device-caisse-comptoir"_s, u"cmd-halles-1042"_s, {}));
    EXPECT_EQ(unknown.first, 422) << unknown.second.toStdString();
    DemoHttp other(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    const auto foreign =
        other.post(u"/pos/print-ticket"_s,
                   ask(u"PRE_ADDITION"_s, u"device-caisse-comptoir"_s, u"cmd-halles-1042"_s, {}));
    EXPECT_EQ(foreign.first, 404) << foreign.second.toStdString();
}

}  // namespace
