// A line is paid once whatever the channel: the guests' hosted pages and the till's payment
// sessions hold the lines they are paying, so that whichever comes second (another page, the
// till, or the confirmation of a page the till has overtaken) is refused and nothing is charged.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

// A body that isn't a JSON object gives an empty object, so a failed call shows up further on as
// an empty id or a missing value, not as a crash.
QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// A table whose guest ordered one coffee, and the till's manager beside it.
struct GuestLine {
    // The calls must run in this order, as each needs the id the one before returned: the order
    // opened on the table, the guest added to that order, then the coffee put on that guest, who
    // is also its payer. No status is checked here, so a refused step leaves its id empty and the
    // test's own expectations fail later.
    explicit GuestLine(DemoBackend& demo)
        : backend(demo), guest(demo), till(demo, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s) {
        orderId = objectOf(guest.post(u"/commandes/"_s, {{u"id_table"_s, u"table-halles-23"_s}}).second)
                      .value("id_commande"_L1)
                      .toString();
        clientId =
            objectOf(guest.post(u"/clients/"_s, {{u"id_commande"_s, orderId}, {u"nom"_s, u"Léa"_s}}).second)
                .value("id"_L1)
                .toString();
        lineId = objectOf(guest
                              .post(u"/contenir/"_s, {{u"id_client"_s, clientId},
                                                      {u"id_client_payeur"_s, clientId},
                                                      {u"id_produit"_s, u"prod-cafe"_s},
                                                      {u"is_menu"_s, false}})
                              .second)
                     .value("id"_L1)
                     .toString();
        // The counts are read last, once the order has its id, since countOf matches rows on
        // orderId. What the tests measure is therefore only what was added after the line was
        // ordered.
        paymentsBefore = countOf(u"paiements"_s);
        receiptsBefore = countOf(u"client_web_receipts"_s);
    }

    // Built anew from the current ids on each call, so a test can change its copy, for instance to
    // pay two lines at once, without touching what the next page asks for.
    QJsonObject hostedBody() const {
        return {{u"client_id"_s, clientId},
                {u"commande_id"_s, orderId},
                {u"line_ids"_s, QJsonArray{lineId}},
                {u"pourboire_montant"_s, u"0"_s}};
    }
    // Opens a hosted page for the line: its status and session id.
    std::pair<int, QString> openHostedPage() {
        // A refused request carries no session id the tests rely on: they look at the status
        // first, 200 for an opened page and 409 for a line that is held or already paid.
        const auto [status, body] = guest.post(u"/customer-payment/pay"_s, hostedBody());
        return {status, objectOf(body).value("payment_session_id"_L1).toString()};
    }
    // "Payer" on the hosted page.
    std::pair<int, QByteArray> pressPay(const QString& sessionId) {
        return guest.get(u"/demo-bill-checkout/"_s + sessionId + u"/pay"_s);
    }
    // A payment session at the till for the line: its status and id.
    std::pair<int, QString> startTillSession() {
        // Sent by the logged-in till client and not by the guest's. It claims the same line as
        // hostedBody, which is what puts the two channels in competition. Success is 201 here,
        // against 200 for a hosted page.
        const auto [status, body] =
            till.post(u"/payment-sessions/"_s, QJsonObject{{u"id_commande"_s, orderId},
                                                           {u"line_ids"_s, QJsonArray{lineId}},
                                                           {u"payment_method"_s, u"ESPECES"_s}});
        return {status, objectOf(body).value("id"_L1).toString()};
    }
    // The key is derived from the session id, so taking cash twice for one session would send the
    // same key, while two sessions never share one.
    int takeCash(const QString& sessionId) {
        return till
            .post(u"/paiements/"_s, QJsonObject{{u"payment_session_id"_s, sessionId},
                                                {u"type_paiement"_s, u"ESPECES"_s},
                                                {u"idempotency_key"_s, QString(u"cash-"_s + sessionId)}})
            .first;
    }
    // Counts this order's rows only, so the seed's own payments and receipts don't disturb the
    // figures.
    qsizetype countOf(const QString& collection) const {
        qsizetype n = 0;
        for (const QJsonObject& row : backend.store().rows(collection)) {
            // Payments name their order under "id_commande", while the receipts use "commande_id".
            // A collection added here falls into the second case, and would count zero if its rows
            // used another field.
            const QString order =
                row.value(collection == u"paiements" ? "id_commande"_L1 : "commande_id"_L1).toString();
            n += order == orderId ? 1 : 0;
        }
        return n;
    }
    qsizetype newPayments() const { return countOf(u"paiements"_s) - paymentsBefore; }
    qsizetype newReceipts() const { return countOf(u"client_web_receipts"_s) - receiptsBefore; }

    // Held by reference: the backend must be created before this struct and outlive it. It is also
    // declared before the two clients, and members are initialised in declaration order.
    DemoBackend& backend;
    DemoHttp guest;
    DemoHttp till;
    QString orderId;
    QString clientId;
    QString lineId;
    qsizetype paymentsBefore = 0;
    qsizetype receiptsBefore = 0;
};

// A case drives both channels and checks the statuses on the way. The rows left behind are checked
// by the test that runs it, which expects one payment whichever channel wins, and a web receipt
// only when the guest paid online.
struct ChannelCase {
    const char* what;
    std::function<void(GuestLine&)> run;
    qsizetype receipts;  // the guest's receipts the line ends with
};

std::vector<ChannelCase> channelCases() {
    return {
        {"two hosted pages for one line: the second refused, the first paid once",
         [](GuestLine& t) {
             const auto first = t.openHostedPage();
             ASSERT_EQ(first.first, 200);
             // The first page is still unpaid here, so it is the hold alone that refuses the
             // second one. The same request after pressPay is refused for the other reason, the
             // line being paid.
             EXPECT_EQ(t.openHostedPage().first, 409);
             EXPECT_EQ(t.pressPay(first.second).first, 200);
             EXPECT_EQ(t.openHostedPage().first, 409) << "paid already";
         },
         1},
        {"the till's session first: the hosted page refused, the till paid",
         [](GuestLine& t) {
             const auto session = t.startTillSession();
             ASSERT_EQ(session.first, 201);
             // Posted directly because openHostedPage drops the body, and the message shown to the
             // guest is checked too.
             const auto [status, body] = t.guest.post(u"/customer-payment/pay"_s, t.hostedBody());
             EXPECT_EQ(status, 409);
             EXPECT_EQ(objectOf(body).value("detail"_L1).toString(), u"Article déjà payé."_s);
             EXPECT_EQ(t.takeCash(session.second), 201);
             // Paid, its order closed with it: nothing left to pay there.
             EXPECT_NE(t.openHostedPage().first, 200);
         },
         0},
        {"the hosted page first: the till refused while it is open, the guest paid",
         [](GuestLine& t) {
             const auto page = t.openHostedPage();
             ASSERT_EQ(page.first, 200);
             EXPECT_EQ(t.startTillSession().first, 409);
             EXPECT_EQ(t.pressPay(page.second).first, 200);
             EXPECT_EQ(t.startTillSession().first, 409) << "paid already";
         },
         1},
        {"a hosted page left open past its hold, the till takes cash: Payer then charges nothing",
         [](GuestLine& t) {
             const auto page = t.openHostedPage();
             ASSERT_EQ(page.first, 200);
             // Moves the demo's clock 960 seconds ahead without any real waiting. The till's
             // session can then start with 201, where the case above, with the page still within
             // its hold, gets 409.
             t.backend.setClock(t.backend.now().addSecs(16 * 60));
             const auto session = t.startTillSession();
             ASSERT_EQ(session.first, 201);
             ASSERT_EQ(t.takeCash(session.second), 201);
             // The page was opened legitimately and its session id is still known, so the refusal
             // has to come when the payment is confirmed, not when the page is opened.
             const auto [status, html] = t.pressPay(page.second);
             EXPECT_EQ(status, 409);
             EXPECT_TRUE(html.contains("Article déjà payé")) << html.toStdString();
             // The closing quote is part of the search, so it finds a link or form target ending
             // in "/pay" and not the word elsewhere in the page.
             EXPECT_FALSE(html.contains("/pay\"")) << "no second Payer";
             // The page asked again later still charges nothing.
             EXPECT_NE(t.pressPay(page.second).first, 500);
         },
         0},
        {"the hosted page opened while the till's session runs out, then the till pays late",
         [](GuestLine& t) {
             const auto session = t.startTillSession();
             ASSERT_EQ(session.first, 201);
             // Moves the clock 1200 seconds ahead, so the till's session has lapsed and the line
             // is free for the hosted page.
             t.backend.setClock(t.backend.now().addSecs(20 * 60));
             const auto page = t.openHostedPage();
             ASSERT_EQ(page.first, 200);
             // Tried before the guest pays, while the page holds the line: a lapsed session must
             // not take the money just because nobody has paid yet.
             EXPECT_EQ(t.takeCash(session.second), 409) << "the till's session ran out";
             EXPECT_EQ(t.pressPay(page.second).first, 200);
         },
         1},
    };
}

TEST(DemoOnePaymentPerLine, WhicheverChannelComesSecondIsRefusedAndNothingCharged) {
    // Each case gets its own backend, so a clock moved forward or a line paid in one case can't
    // affect the next. A failed ASSERT inside a case leaves only that lambda, and the two counts
    // below are still checked.
    for (const ChannelCase& c : channelCases()) {
        SCOPED_TRACE(c.what);
        DemoBackend backend(DemoOptions{});
        GuestLine line(backend);
        c.run(line);
        EXPECT_EQ(line.newPayments(), 1);
        EXPECT_EQ(line.newReceipts(), c.receipts);
    }
}

TEST(DemoOnePaymentPerLine, TwentyHostedPagesAskedAtOnceOpenOneAndChargeOnce) {
    DemoBackend backend(DemoOptions{});
    GuestLine line(backend);
    // The requests go straight through Qt's asynchronous manager: post returns at once, so all
    // twenty are issued before any answer is read, which one call after another through DemoHttp
    // would not do.
    QNetworkAccessManager network;
    std::vector<QPointer<QNetworkReply>> replies;
    for (int i = 0; i < 20; ++i) {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + u"/customer-payment/pay"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        replies.emplace_back(network.post(request, QJsonDocument(line.hostedBody()).toJson()));
    }
    // A reply that has been deleted reads as null and counts as not finished. The test stops here
    // on a timeout, since the loop below dereferences each reply.
    ASSERT_TRUE(tavik::test::waitUntil(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](const auto& r) { return r && r->isFinished(); });
        },
        20s));
    int opened = 0;
    int refused = 0;
    QStringList sessions;
    for (const QPointer<QNetworkReply>& reply : replies) {
        // A request that got no HTTP answer has no status attribute and reads as 0. It adds to
        // neither count, so the totals of 1 and 19 also prove that all twenty were answered.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject body = objectOf(reply->readAll());
        opened += status == 200 ? 1 : 0;
        refused += status == 409 ? 1 : 0;
        if (status == 200) {
            sessions.append(body.value("payment_session_id"_L1).toString());
        }
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refused, 19);
    // Stops the test unless exactly one session was opened, because first() may not be called on
    // an empty list.
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(line.pressPay(sessions.first()).first, 200);
    // The second press answers 200 like the first, so the status can't tell whether it charged
    // again. The counts below do that.
    EXPECT_EQ(line.pressPay(sessions.first()).first, 200) << "a page asked again stays paid once";
    EXPECT_EQ(line.newPayments(), 1);
    EXPECT_EQ(line.newReceipts(), 1);
}

}  // namespace

// A guest's share paid online gets the same VAT as the till's receipt would print: each line at
// its product's rate, one recap row per rate, the rows adding up to what was paid.
TEST(DemoOnePaymentPerLine, AGuestsReceiptPutsEachLineAtItsProductsRate) {
    DemoBackend backend(DemoOptions{});
    GuestLine line(backend);
    // A glass of wine for the same guest and payer, chosen because its rate differs from the
    // coffee's: 20 against 10.
    const QString wineId = objectOf(line.guest
                                        .post(u"/contenir/"_s, {{u"id_client"_s, line.clientId},
                                                                {u"id_client_payeur"_s, line.clientId},
                                                                {u"id_produit"_s, u"prod-vin-rouge"_s},
                                                                {u"is_menu"_s, false}})
                                        .second)
                               .value("id"_L1)
                               .toString();
    QJsonObject body = line.hostedBody();
    // Replaces the single-line array from hostedBody, so one session pays both lines and one
    // receipt covers them.
    body.insert(u"line_ids"_s, QJsonArray{line.lineId, wineId});
    const auto [status, opened] = line.guest.post(u"/customer-payment/pay"_s, body);
    ASSERT_EQ(status, 200) << opened.toStdString();
    line.pressPay(objectOf(opened).value("payment_session_id"_L1).toString());
    // Checks the payment indirectly, as the answer to pressPay is not kept, and ensures the search
    // below finds one receipt for this order.
    ASSERT_EQ(line.newReceipts(), 1);

    QJsonObject receipt;
    for (const QJsonObject& row : backend.store().rows(u"client_web_receipts"_s)) {
        if (row.value("commande_id"_L1).toString() == line.orderId) {
            receipt = row;
        }
    }
    QMap<QString, double> rateOf;
    for (const QJsonValue& item : receipt.value("items"_L1).toArray()) {
        rateOf.insert(item[u"produit_nom"_s].toString(), item[u"taux_tva"_s].toDouble());
    }
    // A name missing from the receipt reads as 0 here and as -1 for the coffee, so either check
    // fails if its line is absent.
    EXPECT_EQ(rateOf.value(u"Verre de côtes-du-rhône"_s), 20.0);
    EXPECT_EQ(rateOf.value(u"Café"_s, -1), 10.0) << "the coffee's name as the catalogue has it";

    const QJsonArray recap = receipt.value("tva_summary"_L1).toArray();
    // Two lines at two rates give two rows. Were both at 10, a single row would be expected.
    ASSERT_EQ(recap.size(), 2);
    double ttc = 0;
    double tva = 0;
    for (const QJsonValue& row : recap) {
        ttc += row[u"total_ttc"_s].toDouble();
        tva += row[u"total_tva"_s].toDouble();
    }
    // Compared in whole cents, since sums of doubles drift: 2.2 * 100 gives 220.00000000000003,
    // which rounds to 220.
    EXPECT_DOUBLE_EQ(std::round(ttc * 100), std::round(receipt.value("total_ttc"_L1).toDouble() * 100));
    EXPECT_DOUBLE_EQ(std::round(tva * 100), std::round(receipt.value("total_tva"_L1).toDouble() * 100));
}

// The invoice a guest asks for once their share is paid is the e-invoice of what they paid: the
// restaurant sells, the guest buys at the address typed, each line at its rate, nothing left due.
TEST(DemoOnePaymentPerLine, AGuestsInvoiceIsTheEInvoiceOfTheirPaidLines) {
    DemoBackend backend(DemoOptions{});
    GuestLine line(backend);
    const QJsonObject invoiceBody{
        {u"client_id"_s, line.clientId},    {u"commande_id"_s, line.orderId},
        {u"client_nom"_s, u"Léa Martin"_s}, {u"client_adresse"_s, u"4 rue du Bac"_s},
        {u"client_cp"_s, u"75007"_s},       {u"client_ville"_s, u"Paris"_s}};
    // The invoice is asked for before anything is paid and its id is kept, so the same invoice is
    // first refused and then served once the share is settled.
    const QString invoiceId = objectOf(line.guest.post(u"/customer-payment/invoice"_s, invoiceBody).second)
                                  .value("id"_L1)
                                  .toString();
    // Sends a new request on each call, so the answer follows the payment state at that moment.
    const auto pdfOf = [&] {
        return line.guest.request("GET", u"/customer-payment/invoice/pdf/"_s + invoiceId,
                                  {{u"client_id"_s, line.clientId}});
    };
    EXPECT_EQ(pdfOf().first, 409) << "nothing paid yet, nothing to invoice";

    const auto [status, opened] = line.openHostedPage();
    ASSERT_EQ(status, 200);
    line.pressPay(opened);
    const auto [pdfStatus, answer] = pdfOf();
    ASSERT_EQ(pdfStatus, 200) << answer.toStdString();
    // The PDF travels as base64 text inside the JSON answer and must be decoded before its bytes
    // can be searched.
    const QByteArray pdf =
        QByteArray::fromBase64(objectOf(answer).value("pdf_base64"_L1).toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("factur-x.xml"));
    // The texts are looked for in the raw bytes, so they must be stored uncompressed in the PDF.
    // The 10.00 is the coffee's rate, and the due amount of 0.00 shows the invoice as fully paid.
    for (const QByteArray& said :
         {QByteArray("Léa Martin"), QByteArray("75007"), QByteArray("Café"), QByteArray("Bistrot des Halles"),
          QByteArray("<ram:RateApplicablePercent>10.00</ram:RateApplicablePercent>"),
          QByteArray("<ram:DuePayableAmount>0.00</ram:DuePayableAmount>")}) {
        EXPECT_TRUE(pdf.contains(said)) << said.toStdString();
    }
}
