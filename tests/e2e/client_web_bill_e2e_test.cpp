// A guest at table 4 against the demo back-end who ordered a kir: the bill with the table's other
// members, "Mes articles", the tip sheet at 10 %, the demo's stand-in hosted page paid by a
// browser that follows its redirect to the application's loopback address, the result, the
// receipt and its invoice, then the restaurant's terms from the bill's small print.

#include "areas/bill_rows.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "features/client_web/conditions/widgets/conditions_content.h"
#include "features/client_web/pages/addition_page.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/pages/panier_page.h"
#include "features/client_web/widgets/addition_blocks.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/mes_tickets_sheet.h"
#include "features/client_web/widgets/panier_cta_bar.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "features/client_web/widgets/pourboires_sheet.h"
#include "features/client_web/widgets/request_invoice_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kBillTable4Token = u"5824fcca6da0a5c95d084d07"_s;
const QString kBillTable23Token = u"06ed78852b58775119bcc5ae"_s;

// A GET as the browser sends it, redirects not followed: the answer's status and Location.
std::pair<int, QByteArray> billBrowserGet(const QUrl& url) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = network.get(request);
    EXPECT_TRUE(test::waitUntil([&] { return reply && reply->isFinished(); }, 10s));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply->rawHeader("Location");
    reply->deleteLater();
    return {status, location};
}

template <typename W>
W* billShown(QWidget* root) {
    W* found = nullptr;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            found = nullptr;
            for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(root)) {
                if (auto* w = overlay->content()->findChild<W*>();
                    w || qobject_cast<W*>(overlay->content())) {
                    found = w ? w : qobject_cast<W*>(overlay->content());
                }
            }
            return found != nullptr;
        },
        10s));
    return found;
}

TEST(ClientWebBillE2e, Table4PaysItsKirOnlineThenGetsItsReceiptAndInvoice) {
    auto os = std::make_shared<RecordingOsServices>();
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    DemoApp demo({390, 844}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QWidget* window = demo.app().window();

    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kBillTable4Token));
    ASSERT_TRUE(demo.addOneFromTheCatalogue(u"prod-kir"_s, u"Inès"_s));

    // The bill: the kir is the guest's, Léa, Hugo and the staff follow.
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/addition"_s));
    ASSERT_TRUE(demo.reach(u"/client/addition"_s)) << demo.location().toStdString();
    QPointer<AdditionPage> bill;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            bill = qobject_cast<AdditionPage*>(demo.app().currentPage());
            return bill && bill->myTiles().size() == 1 && bill->bottomPanel();
        },
        10s));
    EXPECT_GE(bill->memberSections().size(), 3);
    EXPECT_TRUE(test::findByText(bill, u"SERVEUR ÉTABLISSEMENT"_s));
    EXPECT_FALSE(bill->depositBanner()->shownText().isEmpty()) << "the table's reservation deposit";
    demo.snapshotAtBothWidths(u"client_demo_addition"_s);
    bill = qobject_cast<AdditionPage*>(demo.app().currentPage());
    ASSERT_TRUE(bill);
    ASSERT_TRUE(test::waitUntil([&] { return bill && bill->myTiles().size() == 1; }, 10s));

    test::click(bill->mineChip());
    ASSERT_TRUE(bill) << "bill went while the events ran";
    ASSERT_EQ(bill->payButton()->config().label, u"Payer en ligne • 5,00 €"_s);
    test::click(bill->payButton());
    const QPointer<WebBottomSheetPourboiresSheet> tip = billShown<WebBottomSheetPourboiresSheet>(window);
    ASSERT_TRUE(tip);
    ASSERT_TRUE(test::waitForAnimations(window));
    ASSERT_TRUE(tip) << "tip went while the events ran";
    test::click(tip->percentTiles().at(1));
    ASSERT_TRUE(tip) << "tip went while the events ran";
    ASSERT_EQ(tip->payButton()->config().label, u"Payer • 5,50 €"_s);
    test::click(tip->payButton());
    ASSERT_TRUE(test::waitUntil([&] { return !os->calls().isEmpty(); }, 10s));
    ASSERT_EQ(os->calls().front().name, u"openUrl"_s);
    const QUrl checkout(os->calls().front().arguments.front());
    EXPECT_EQ(checkout.host(), u"127.0.0.1"_s);

    // The guest pays on the stand-in page, which sends the browser back to the loopback address.
    const auto [payStatus, back] = billBrowserGet(QUrl(checkout.toString() + u"/pay"_s));
    ASSERT_EQ(payStatus, 302);
    const QUrl returnUrl(QString::fromUtf8(back));
    EXPECT_EQ(returnUrl.host(), u"127.0.0.1"_s);
    EXPECT_EQ(billBrowserGet(returnUrl).first, 200);
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.location() == u"/client/addition?payment_status=success"_s; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Votre paiement a bien été validé !"_s, test::TextMatch::Exact, 10s));
    const QPointer<ProcessPaymentMsgSheet> result = billShown<ProcessPaymentMsgSheet>(window);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status(), u"SUCCEED"_s);
    ASSERT_TRUE(test::waitForAnimations(window));

    // The receipt of the payment, then its invoice.
    ASSERT_TRUE(test::clickText(result, u"Ticket"_s));
    const QPointer<MesTicketsSheet> receipts = billShown<MesTicketsSheet>(window);
    ASSERT_TRUE(receipts);
    ASSERT_TRUE(test::waitUntil([&] { return receipts && receipts->shownState() == u"list"; }, 10s));
    ASSERT_EQ(receipts->rows().size(), 1);
    ASSERT_TRUE(test::waitForAnimations(window));
    ASSERT_TRUE(receipts) << "receipts went while the events ran";
    test::click(receipts->rows().first());
    const QPointer<TicketViewSheet> receipt = billShown<TicketViewSheet>(window);
    ASSERT_TRUE(receipt);
    ASSERT_TRUE(receipt->invoiceButton());
    ASSERT_TRUE(test::waitForAnimations(window));
    // The tip charged with the kir stands below the sale's own total, and the card's total with it.
    const QStringList shown = test::shownTexts(receipt);
    const qsizetype tipAt = shown.indexOf(u"Pourboire"_s);
    ASSERT_GE(tipAt, 0) << shown.join(u" | "_s).toStdString();
    EXPECT_EQ(shown.value(tipAt + 1), u"0,50 €"_s);
    EXPECT_GT(tipAt, shown.indexOf(u"Total TTC"_s));
    const qsizetype paidAt = shown.indexOf(u"Total payé"_s);
    ASSERT_GE(paidAt, 0);
    EXPECT_EQ(shown.value(paidAt + 1), u"5,50 €"_s);
    ASSERT_TRUE(receipt) << "receipt went while the events ran";
    test::click(receipt->invoiceButton());
    const QPointer<RequestInvoiceSheet> invoice = billShown<RequestInvoiceSheet>(window);
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(test::waitForAnimations(window));
    ASSERT_TRUE(invoice) << "invoice went while the events ran";
    invoice->field(RequestInvoiceSheet::Field::nom)->setText(u"Inès Martin"_s);
    invoice->addressField()->setPlainText(u"12 rue des Halles"_s);
    invoice->field(RequestInvoiceSheet::Field::cp)->setText(u"75001"_s);
    invoice->field(RequestInvoiceSheet::Field::ville)->setText(u"Paris"_s);
    invoice->field(RequestInvoiceSheet::Field::email)->setText(u"ines@example.fr"_s);
    os->queueSavePath(saved.filePath(u"facture.pdf"_s));
    test::click(invoice->generateButton());
    ASSERT_TRUE(demo.waitForToast(u"Facture générée"_s));
    EXPECT_TRUE(QFile::exists(saved.filePath(u"facture.pdf"_s)));

    // The terms from the bill's small print.
    for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(window)) {
        overlay->finish();
    }
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window).isEmpty(); }, 10s));
    bill = qobject_cast<AdditionPage*>(demo.app().currentPage());
    ASSERT_TRUE(bill);
    const QPointer notice = bill->findChild<ConditionsAcceptNotice*>();
    ASSERT_TRUE(notice);
    ASSERT_TRUE(test::waitUntil([&] { return notice && !notice->shownText().isEmpty(); }, 10s));
    notice->openTerms();
    ConditionsContent* terms = billShown<ConditionsContent>(window);
    ASSERT_TRUE(terms);
    ASSERT_TRUE(test::waitUntil([&] { return terms->shownState() == u"document"; }, 10s));
    ASSERT_TRUE(test::waitForText(window, u"Version imprimable"_s, test::TextMatch::Exact, 10s));

    // A discount on the order afterwards leaves the kir at what the guest paid.
    std::optional<QJsonObject> kir;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_produit"_s, u"prod-kir"_s)) {
        if (line.value("paye"_L1).toBool()) {
            kir = line;
        }
    }
    ASSERT_TRUE(kir);
    EXPECT_EQ(kir->value("montant_paye"_L1).toDouble(), 5.0);
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    EXPECT_EQ(owner
                  .post(u"/remises/"_s, QJsonObject{{u"id_commande"_s, kir->value("id_commande"_L1)},
                                                    {u"libelle"_s, u"Habitué"_s},
                                                    {u"motif"_s, u"Client fidèle"_s},
                                                    {u"source"_s, u"MANUELLE"_s},
                                                    {u"scope"_s, u"COMMANDE"_s},
                                                    {u"taux"_s, 10}})
                  .first,
              201);
    EXPECT_EQ(demo::bill_rows::linePrice(demo.backend(), *demo.backend().store().find(
                                                             u"contenir"_s, kir->value("id"_L1).toString())),
              5.0);

    // A table-mate who joins afterwards: Inès, having paid all she ordered, is not on the bill any
    // more (no empty cart under her name); those who still owe are.
    DemoApp mate(demo, {390, 844});
    launch(&mate.app(),
           mate.app().appRouter().router().go(u"/client/redirection?token="_s + kBillTable4Token));
    ASSERT_TRUE(mate.addOneFromTheCatalogue(u"prod-cafe"_s, u"Ελένη"_s));
    launch(&mate.app(), mate.app().appRouter().router().go(u"/client/addition"_s));
    ASSERT_TRUE(mate.reach(u"/client/addition"_s)) << mate.location().toStdString();
    QPointer<AdditionPage> mateBill;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            mateBill = qobject_cast<AdditionPage*>(mate.app().currentPage());
            return mateBill && mateBill->myTiles().size() == 1 && !mateBill->memberSections().isEmpty();
        },
        10s));
    const QStringList mateShown = test::shownTexts(mateBill);
    EXPECT_TRUE(mateShown.contains(u"SERVEUR ÉTABLISSEMENT"_s)) << mateShown.join(u" | "_s).toStdString();
    EXPECT_FALSE(mateShown.contains(u"Inès"_s)) << mateShown.join(u" | "_s).toStdString();
    EXPECT_FALSE(mateShown.contains(u"Panier vide"_s)) << mateShown.join(u" | "_s).toStdString();
}

// Table 23 pays before ordering: the cart's own pay button leads to the hosted page, and the
// return brings an empty cart (the order is settled and forgotten) and the result.
TEST(ClientWebBillE2e, Table23PaysItsCartOnlineAndComesBackToAnEmptyCart) {
    auto os = std::make_shared<RecordingOsServices>();
    DemoApp demo({390, 844}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    QWidget* window = demo.app().window();
    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kBillTable23Token));
    ASSERT_TRUE(demo.addOneFromTheCatalogue(u"prod-kir"_s, u"Paul"_s));
    launch(&demo.app(), demo.app().appRouter().router().go(u"/client/panier"_s));
    ASSERT_TRUE(demo.reach(u"/client/panier"_s)) << demo.location().toStdString();
    QPointer<PanierPage> panier;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            panier = qobject_cast<PanierPage*>(demo.app().currentPage());
            return panier && panier->myLines().size() == 1 && panier->ctaBar() &&
                   panier->ctaBar()->payButton()->isVisibleTo(panier);
        },
        10s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return panier && !panier->ctaBar()->findChild<ConditionsAcceptNotice*>()->shownText().isEmpty();
        },
        10s))
        << "the small print under the pay button";
    test::click(panier->ctaBar()->payButton());
    const QPointer<WebBottomSheetPourboiresSheet> tip = billShown<WebBottomSheetPourboiresSheet>(window);
    ASSERT_TRUE(tip);
    ASSERT_TRUE(test::waitForAnimations(window));
    ASSERT_TRUE(tip) << "tip went while the events ran";
    ASSERT_EQ(tip->payButton()->config().label, u"Payer • 5,00 €"_s) << "no tip at first";
    test::click(tip->payButton());
    ASSERT_TRUE(test::waitUntil([&] { return !os->calls().isEmpty(); }, 10s));
    const QUrl checkout(os->calls().front().arguments.front());
    const auto [payStatus, back] = billBrowserGet(QUrl(checkout.toString() + u"/pay"_s));
    ASSERT_EQ(payStatus, 302);
    EXPECT_EQ(billBrowserGet(QUrl(QString::fromUtf8(back))).first, 200);
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.location() == u"/client/panier?payment_status=success"_s; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Votre paiement a bien été validé !"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            panier = qobject_cast<PanierPage*>(demo.app().currentPage());
            return panier && panier->shownBody() == panier->contentView() && panier->myLines().isEmpty() &&
                   !panier->ctaBar();
        },
        10s))
        << "the settled order is forgotten";
}

}  // namespace
}  // namespace tavik::e2e
