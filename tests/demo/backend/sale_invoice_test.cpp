// A sale's invoice is built from its ticket and the caller's restaurant, whatever else the body
// says, and the customer's name is a name on its PDF, never drawing instructions.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace sale_invoice_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

TEST(DemoSaleInvoice, IsBuiltFromItsTicketAndItsNameIsEscapedOnThePdf) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QString forged = u"Dupont) Tj ET BT /F1 30 Tf 60 500 Td (PAYEE 0,01"_s;
    // No restaurant named, and a total, a status and a number of the caller's own.
    const auto [status, body] = camille.post(u"/factures-vente/"_s, {{u"ticket_id"_s, u"ticket-00001"_s},
                                                                     {u"client_nom"_s, forged},
                                                                     {u"total_ttc"_s, 0.01},
                                                                     {u"statut"_s, u"PAYEE"_s},
                                                                     {u"numero"_s, u"FV-1900-0001"_s}});
    ASSERT_EQ(status, 201) << body.toStdString();
    const QString id = objectOf(body).value("id"_L1).toString();
    const QJsonObject row = *backend.store().find(u"factures_vente"_s, id);
    struct Case {
        const char* key;
        QJsonValue expected;
    };
    const Case cases[] = {
        {"resto_id", u"resto-bistrot-halles"_s},
        {"total_ttc",
         backend.store().find(u"ventes_tickets_addition"_s, u"ticket-00001"_s)->value("total_ttc"_L1)},
        {"client_nom", forged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row.value(QLatin1StringView(c.key)), c.expected) << c.key;
    }
    EXPECT_FALSE(row.contains("statut"_L1));
    EXPECT_NE(row.value("numero"_L1).toString(), u"FV-1900-0001"_s);
    // The owner's own invoice is hers to print.
    const QJsonObject pdf = camille.object(u"/factures-vente/pdf/"_s + id);
    const QByteArray bytes = QByteArray::fromBase64(pdf.value("pdf_base64"_L1).toString().toLatin1());
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_FALSE(bytes.contains("(PAYEE")) << "the name drew text of its own";
    EXPECT_FALSE(bytes.contains("Dupont) Tj"));
    // Another restaurant's owner reads nothing of it.
    DemoHttp margaux(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    EXPECT_EQ(margaux.get(u"/factures-vente/pdf/"_s + id).first, 404);
}

}  // namespace sale_invoice_test
