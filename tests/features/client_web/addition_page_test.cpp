#include "features/client_web/pages/addition_page.h"

#include "core/conditions/conditions_api.h"
#include "core/hosted_return/hosted_page_return_listener.h"
#include "features/client_web/conditions/pages/conditions_page.h"
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "features/client_web/conditions/widgets/conditions_content.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/customer_payment_providers.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/widgets/addition_blocks.h"
#include "features/client_web/widgets/client_web_choice_tile.h"
#include "features/client_web/widgets/mes_tickets_sheet.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "features/client_web/widgets/pourboires_sheet.h"
#include "features/client_web/widgets/request_invoice_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/routing/route_state.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/receipt/receipt_ticket_widget.h"
#include "shared/widgets/touch_scrolling.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// One fixed instant in UTC, handed to start() by open(), so that nothing built on it varies with
// the day or the time zone of the run.
const QDateTime kAdditionTestNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

// One bill line as the server sends it. Prices are text, and the callers mix comma and point
// ("20,00", "18.00", "5.0") so that the page has to compare them as amounts. The photo key is
// present with a null value rather than left out.
QJsonObject additionTestLine(const QString& id, const QString& nom, const QString& unit,
                             const QString& after) {
    return QJsonObject{{u"ligne_id"_s, id},
                       {u"produit_nom"_s, nom},
                       {u"unit_price"_s, unit},
                       {u"unit_price_after_remise"_s, after},
                       {u"photo_url"_s, QJsonValue::Null}};
}

// One member's part of the bill. The total is the caller's text and is not added up from the
// items, so whoever changes a line's price has to change it by hand.
QJsonObject additionTestSection(const QString& clientId, const QString& nom, const QJsonArray& items,
                                const QString& total, bool employee = false) {
    return QJsonObject{{u"client_id"_s, clientId},
                       {u"client_nom"_s, nom},
                       {u"items"_s, items},
                       {u"total_by_client"_s, total},
                       {u"is_employee"_s, employee}};
}

// Table 4: Léa (the guest) with a discounted burger and a kir, Hugo with a steak, the staff
// with water, and a reservation deposit still to deduct.
QJsonObject additionTestBill(double deposit = 10) {
    // The four lines come to 19,00 + 18,00 + 5,00 + 2,50 = 44,50 after discount. The order of the
    // sections matters: Léa stands at index 1, where two tests remove or replace her section, and
    // Hugo comes before the staff, so he is the page's member section 0. The deposit is a JSON
    // number while the other amounts are text.
    return QJsonObject{
        {u"total"_s, u"44.50"_s},
        {u"sections"_s,
         QJsonArray{
             additionTestSection(
                 u"cl-hugo"_s, u"  hugo"_s,
                 QJsonArray{additionTestLine(u"l-3"_s, u"Steak frites"_s, u"19"_s, u"19.00"_s)}, u"19,00"_s),
             additionTestSection(
                 u"cl-1"_s, u"Léa"_s,
                 QJsonArray{
                     additionTestLine(u"l-1"_s, u"Burger des Halles avec supplément cheddar et bacon"_s,
                                      u"20,00"_s, u"18.00"_s),
                     additionTestLine(u"l-2"_s, u"Kir"_s, u"5,00"_s, u"5.0"_s)},
                 u"23,00"_s),
             additionTestSection(
                 u"cl-staff"_s, u"Service"_s,
                 QJsonArray{additionTestLine(u"l-4"_s, u"Eau gazeuse"_s, u"2,50"_s, u"2,50"_s)}, u"2,50"_s,
                 true)}},
        {u"deposit_credit_remaining"_s, deposit}};
}

// The published terms. The id comes back in the payment request as the accepted version, and the
// number and date make the line "Version 3, publiée le 14/09/2026.". The text holds headings, a
// list, a plain line break, bold and italics, so the pictures of the terms show each of these
// forms.
QJsonObject additionTestConditions() {
    return QJsonObject{{u"id"_s, u"cv-3"_s},
                       {u"id_resto"_s, u"r1"_s},
                       {u"numero"_s, 3},
                       {u"published_at"_s, u"2026-09-14T14:05:00.000Z"_s},
                       {u"template_code"_s, u"RESTAURATION_CGV"_s},
                       {u"template_version"_s, u"2026.1"_s},
                       {u"contenu_markdown"_s,
                        u"# CGV\n\n## Paiement\n\n- Carte\n- Espèces\n\nLigne **une**\nLigne *deux*"_s},
                       {u"contenu_sha256"_s, u"x"_s},
                       {u"est_active"_s, true},
                       {u"url_html"_s, u"https://c.example/v3"_s}};
}

// What a test may vary in the saved session and the answers before the screen starts. The defaults
// give a guest with an order in a restaurant that has published terms.
struct AdditionSeed {
    // Without a value the saved session has no order, and the page then asks for no bill at all.
    std::optional<QString> commande = u"cmd-1"_s;
    // When false, the terms' address answers 404 in place of a document.
    bool conditions = true;
    QString reviewUrl = u"https://g.page/r/halles/review"_s;
};

class AdditionPageTest : public test::StaffScreenTest {
  protected:
    // Prepares everything the page reads, then starts the screen without placing the page. The
    // preferences and answers are set before start(), and the three providers are run to their end
    // after it, so that the page is built with the guest already known. A test may call it again
    // after stop(), as the long bill's picture test does for its second size.
    void open(const AdditionSeed& seed = {}, QSize size = {390, 844}) {
        // The recorder takes the place of the system services from the start, so that a payment
        // page or a save dialog is noted and can be checked instead of opening on the machine that
        // runs the tests.
        std::vector<Override> extra{osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))};
        const QrCodePublicResp scan{
            .idResto = u"r1"_s, .idTable = u"t4"_s, .tableNumero = 4, .paymentMode = PaymentMode::payAtEnd};
        // The session as an earlier scan would have left it: guest cl-1 at table 4. The client id
        // decides which section of the bill is "mine", and the table and order numbers give the
        // heading "Table 4 • Commande #1043".
        const ClientInfosState state{.idCommande = seed.commande,
                                     .idClient = u"cl-1"_s,
                                     .clientName = u"Léa"_s,
                                     .table = restoTableFromScan(scan),
                                     .resto = RestoPublicResp{.id = u"r1"_s,
                                                              .nom = u"Bistrot des Halles"_s,
                                                              .adresse = u"4 rue Montorgueil, 75001 Paris"_s,
                                                              .isOpen = true,
                                                              .googleReviewUrl = seed.reviewUrl},
                                     .qrCodeResolved = scan,
                                     .numeroCommande = u"1043"_s};
        session.prefs->setString(u"ff_clientInfosState"_s, state.toJson().toText());
        // The list of the device's client ids is saved apart from the session. With one id in it
        // the page offers its tickets button.
        session.prefs->setString(u"ff_currentAndPastClientIds"_s, u"[\"cl-1\"]"_s);
        backend.on("GET", u"/contenir/shared-addition-details/"_s, StandInResponse::json(additionTestBill()));
        backend.on("GET", u"/restos/public/r1"_s,
                   StandInResponse::json(QJsonObject{{u"id"_s, u"r1"_s},
                                                     {u"nom"_s, u"Bistrot des Halles"_s},
                                                     {u"adresse"_s, u"4 rue Montorgueil, 75001 Paris"_s},
                                                     {u"is_open"_s, true},
                                                     {u"client_cancel_requires_validation"_s, false}}));
        backend.on("GET", u"/restos/public/r1/conditions"_s,
                   seed.conditions ? StandInResponse::json(additionTestConditions())
                                   : StandInResponse::json(QJsonObject{{u"detail"_s, u"Aucune"_s}}, 404));
        start({}, size, kAdditionTestNow, std::move(extra));
        // Each provider's future is run to its end here. Otherwise the page could be built while
        // the session was still loading and show a state without a guest.
        test::runTask(scope().future(currentClientStateProvider));
        test::runTask(scope().future(lastPaymentSessionIdProvider));
        test::runTask(scope().future(currentAndPastClientIdsProvider));
    }

    // Places a new page and remembers it for the helpers. The request for the bill follows from
    // this, so a test sets its own bill answer before calling it.
    AdditionPage* showPage() {
        page = place(new AdditionPage(scope()));
        return page;
    }
    // The bill shows, with its lines that reach into the view built (they are built once the list
    // has its width).
    bool billShown() {
        // The page is checked for null inside the wait, so a test that forgot showPage() fails on
        // its time limit rather than crashing.
        return test::waitUntil([&] {
            if (!page || page->shownBody() != page->contentView()) {
                return false;
            }
            // Positions are measured against the list's viewport and not the page, because the
            // viewport's height is what decides whether a column reaches into view.
            const QWidget* view = test::findByName<QAbstractScrollArea>(page, u"additionList"_s)->viewport();
            for (const LazyColumn* lines : page->findChildren<LazyColumn*>(u"additionLines"_s)) {
                const int top = lines->mapTo(view, QPoint(0, 0)).y();
                // A column counts as pending when it is visible, has lines, starts above the
                // bottom of the view and has not built its first row yet. Hidden or empty columns,
                // and those starting further down, are passed over: an empty bill is therefore
                // shown as soon as the content view is, and a long one need not have built all its
                // lines.
                if (lines->isVisible() && lines->count() > 0 && top < view->height() && !lines->rowAt(0)) {
                    return false;
                }
            }
            return true;
        });
    }
    // The page at both widths, pictured, nothing clipped.
    void expectLaidOutAtBothWidths(const QString& name) {
        // The window is left at 1280 by 800 afterwards. Steps that follow a call run on the wide
        // layout unless they resize it themselves.
        for (const int width : {390, 1280}) {
            w()->resize(width, width == 390 ? 844 : 800);
            // Resizing can set off animations, and a picture taken halfway through one would
            // differ from run to run.
            EXPECT_TRUE(test::waitForAnimations(w()));
            test::saveSnapshot(w(), name + u"_"_s + QString::number(width));
            test::expectNothingClipped(w());
        }
    }

    // Not owned here. It points at the page placed last, and a test that takes the page down has
    // to clear or replace it, or the helpers would use a deleted widget.
    AdditionPage* page = nullptr;
    // Shared with the provider override given in open(), so the calls the page causes can be read
    // here and save paths queued here reach it.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

TEST_F(AdditionPageTest, TheBillShowsEveryMemberTheDiscountAndTheDeposit) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // The request is checked as well as the view: the bill has to be asked for this guest, with
    // the discount flag sent as the text "false".
    const test::RecordedRequest* asked = backend.lastRequest("GET", u"/contenir/shared-addition-details/"_s);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->query.queryItemValue(u"client_id"_s), u"cl-1"_s);
    EXPECT_EQ(asked->query.queryItemValue(u"for_remise"_s), u"false"_s);
    ASSERT_EQ(page->myTiles().size(), 2);
    // For l-1 the tile lists the price to pay first and the unit price second, 18,00 over 20,00.
    // Line l-2 has "5,00" and "5.0", the same amount written in two ways, so a comparison of the
    // texts would wrongly show it as discounted.
    EXPECT_EQ(page->myTiles().at(0)->shownPrices(), (QStringList{u"18,00 €"_s, u"20,00 €"_s}))
        << "discounted above the struck unit price";
    EXPECT_EQ(page->myTiles().at(1)->shownPrices(), (QStringList{u"5,00 €"_s}))
        << "5,00 and 5.0 are one price";
    // Hugo and the staff. Léa's section is taken out by her client id and shown as her own tiles.
    ASSERT_EQ(page->memberSections().size(), 2);
    EXPECT_TRUE(test::findByText(w(), u"SERVEUR ÉTABLISSEMENT"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"Table 4 • Commande #1043"_s));
    EXPECT_TRUE(page->bottomPanel());
    EXPECT_TRUE(
        page->depositBanner()->shownText().startsWith(u"Acompte de réservation : 10,00 € déjà versé."_s));
    EXPECT_TRUE(page->noneChip()->isMarked());
    // Nothing is ticked when the bill opens, so the button carries 0,00 € although the table owes
    // 44,50 €.
    EXPECT_EQ(page->payButton()->config().label, u"Payer en ligne • 0,00 €"_s);
    EXPECT_TRUE(page->ticketsButton()) << "the device has a client id";
    // The terms arrive by a request of their own, possibly after the bill. The notice is waited
    // for, so that the pictures do not depend on which answer comes first.
    ASSERT_TRUE(
        test::waitUntil([&] { return !page->findChild<ConditionsAcceptNotice*>()->shownText().isEmpty(); }));
    expectLaidOutAtBothWidths(u"client_addition_full"_s);
}

TEST_F(AdditionPageTest, ChipsAndTogglesFollowTheSelection) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    test::click(page->mineChip());
    // The chip picks the two lines in the section of client cl-1. Their prices after discount give
    // 18,00 + 5,00 = 23,00 €, where the struck unit price would have given 25,00 €.
    EXPECT_EQ(page->selection(), (QStringList{u"l-1"_s, u"l-2"_s}));
    EXPECT_TRUE(page->mineChip()->isMarked());
    EXPECT_FALSE(page->noneChip()->isMarked());
    EXPECT_EQ(page->totalsCard()->selectedTotalText(), u"23,00 €"_s);
    EXPECT_TRUE(page->myTiles().at(0)->isSelected());

    // Another member's line joins the selection: the chip of my items lets go.
    AdditionLineTile* steak = page->memberSections().at(0)->lines().at(0);
    // The click lands 16 pixels from the tile's left edge at half its height, where the check box
    // is drawn, so it works as a tick. Hugo's steak adds 19,00 to 23,00 and makes 42,00 €.
    QTest::mouseClick(steak, Qt::LeftButton, {}, QPoint(16, steak->height() / 2));
    EXPECT_EQ(page->totalsCard()->selectedTotalText(), u"42,00 €"_s);
    EXPECT_FALSE(page->mineChip()->isMarked());
    EXPECT_EQ(page->payButton()->config().label, u"Payer en ligne • 42,00 €"_s);

    test::click(page->allChip());
    // Two lines of Léa's, one of Hugo's and one of the staff's: the chip for everything takes the
    // establishment's water too.
    EXPECT_EQ(page->selection().size(), 4);
    EXPECT_TRUE(page->allChip()->isMarked());
    // Toggled through the page rather than by a click. Removing and adding the same line puts it
    // at another place in the selection, so the chip's mark has to rest on which lines are
    // selected and not on their order.
    page->toggleLine(u"l-4"_s);
    EXPECT_FALSE(page->allChip()->isMarked()) << "one line fewer unmarks it";
    page->toggleLine(u"l-4"_s);
    EXPECT_TRUE(page->allChip()->isMarked()) << "the same lines again, in another order";

    test::click(page->noneChip());
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_TRUE(page->noneChip()->isMarked());
    EXPECT_EQ(page->totalsCard()->selectedTotalText(), u"0,00 €"_s);

    // Paying with nothing ticked says so at once, on the bill: no tip on 0,00 €, no payment begun.
    test::click(page->payButton());
    // The refusal comes before the tip sheet and before any request. The checks below make sure of
    // both, since either one could appear beside the message without hiding it.
    ASSERT_TRUE(test::waitForText(w(), u"Cochez au moins un article à payer."_s));
    EXPECT_FALSE(w()->findChild<WebBottomSheetPourboiresSheet*>());
    EXPECT_FALSE(test::findByText(w(), u"Paiement en cours..."_s));
    EXPECT_EQ(backend.count("POST", u"/customer-payment/pay"_s), 0);
    test::click(test::findByText<QPushButton>(w(), u"Fermer"_s));
    // Closing runs over events, so the test waits until no overlay is left before it looks at the
    // chips again.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }));
    EXPECT_TRUE(page->noneChip()->isMarked());
}

// A thumb ticks a line where its check box shows: anywhere in the kit's 44-pixel place around
// the box drawn at 24, on my lines and another member's alike.
TEST_F(AdditionPageTest, AThumbTicksALineAroundItsCheckBox) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // Made once and kept for the whole run, as a touch device is registered with the application
    // and the touch events have to name a registered one.
    static QPointingDevice* const finger = QTest::createTouchDevice();
    QWidget* window = page->window();
    // Touches go to the window and not to the tile, so that finding the widget under the finger is
    // part of what is tested. Each touch sequence is a temporary that sends its event when it is
    // destroyed at the end of its statement, so the press is delivered before the wait and the
    // release after it.
    const auto tapWithFinger = [&](QPoint at) {
        QTest::touchEvent(window, finger).press(0, at, window);
        QTest::qWait(30);
        QTest::touchEvent(window, finger).release(0, at, window);
        test::flushEvents();
    };
    for (AdditionLineTile* tile : {page->myTiles().at(0), page->memberSections().at(0)->lines().at(0)}) {
        SCOPED_TRACE(tile->ligneId().toStdString());
        // Brought above the bill's panel first, as a guest scrolls to it.
        auto* list = test::findByName<QScrollArea>(page, u"additionList"_s);
        ASSERT_TRUE(list);
        // The 20 pixels leave room above or below the tile. The box's place is only worked out
        // after this scroll, because its position in the window changes with it.
        list->ensureWidgetVisible(tile, 0, 20);
        test::flushEvents();
        auto* check = tile->findChild<QWidget*>(u"additionLineCheck"_s);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->size(), QSize(24, 24)) << "drawn at its size";
        // The box's rectangle in window coordinates, widened around its centre to the smallest
        // size a finger can hit: from 24 to 44 pixels a side, which leaves 10 pixels around the
        // drawn box.
        const QRect target = tapTargetAround(QRect(check->mapTo(window, QPoint()), check->size()));
        ASSERT_EQ(target.size(), QSize(kMinTapTarget, kMinTapTarget));
        // The middle, then each corner of the place, a pixel inside.
        const QRect inside = target.adjusted(1, 1, -1, -1);
        // The corners lie outside the drawn box, so these taps count only if the wider place
        // works. Each tap is compared with the state just before it, so the line may start ticked
        // or not; after five taps it ends the other way round.
        for (const QPoint at : {target.center(), inside.topLeft(), inside.topRight(), inside.bottomLeft(),
                                inside.bottomRight()}) {
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
            const bool before = tile->isSelected();
            tapWithFinger(at);
            EXPECT_NE(tile->isSelected(), before);
        }
    }
}

TEST_F(AdditionPageTest, WithoutAnOrderNothingIsAskedAndNoPanelShows) {
    // No order means there is no bill to ask for. The content view still shows, with empty
    // columns, which billShown() accepts.
    open({.commande = std::nullopt});
    showPage();
    ASSERT_TRUE(billShown());
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-addition-details/"_s), 0);
    EXPECT_EQ(page->bottomPanel(), nullptr);
    EXPECT_TRUE(test::findByText(w(), u"Rien à payer"_s));
    EXPECT_TRUE(test::findByText(w(), u"Aucun autre membre"_s));
    EXPECT_TRUE(test::findByText<QLabel>(w(), u"0,00 €"_s));
    expectLaidOutAtBothWidths(u"client_addition_empty"_s);
}

TEST_F(AdditionPageTest, AForbiddenBillIsTheMovedStateAndAnyOtherFailureRetries) {
    open();
    // Replaces the bill set by open() before the page asks for it, so the first load already meets
    // the refusal.
    backend.on("GET", u"/contenir/shared-addition-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Interdit"_s}}, 403));
    showPage();
    // A 403 has a view of its own, since trying again would not help a guest whose table changed.
    // The 404 below leads to the error view with its retry button instead.
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() == page->movedView(); }));
    EXPECT_TRUE(test::findByText(w(), u"Cette table a changé"_s));
    EXPECT_EQ(page->bottomPanel(), nullptr);
    expectLaidOutAtBothWidths(u"client_addition_moved"_s);

    backend.on("GET", u"/contenir/shared-addition-details/"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Introuvable"_s}}, 404));
    // The provider keeps its last result. Invalidating it makes the page ask again and meet the
    // answer just set, without building a new page.
    scope().invalidate(additionDetailsProvider);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownBody() == page->errorView(); }));
    EXPECT_TRUE(test::findByText(w(), u"Impossible de charger l'addition"_s));
    backend.on("GET", u"/contenir/shared-addition-details/"_s, StandInResponse::json(additionTestBill(0)));
    // Counted right before the click, so the check after it shows that one press of the button
    // makes exactly one request.
    const int before = backend.count("GET", u"/contenir/shared-addition-details/"_s);
    test::click(test::findByText<QPushButton>(w(), u"Réessayer"_s));
    ASSERT_TRUE(billShown());
    EXPECT_EQ(backend.count("GET", u"/contenir/shared-addition-details/"_s), before + 1);
    // The third bill comes with a deposit of 0, and the banner then has no text, where the default
    // deposit of 10 would give it some.
    EXPECT_TRUE(page->depositBanner()->shownText().isEmpty()) << "no deposit left";
}

TEST_F(AdditionPageTest, ATipSheetShowsTheTipsOfTheSelectionAndItsFreeAmount) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // A QPointer turns null when its widget is deleted. Each step that runs events may close the
    // sheet, so it is asserted again after such steps, and a sheet that went too early fails the
    // test instead of crashing it.
    QPointer<WebBottomSheetPourboiresSheet> sheet;
    // The sheet's coroutine ends when the sheet closes, so it is launched beside the test and not
    // awaited by it. A lambda's captures belong to the lambda and not to the coroutine's frame, so
    // everything captured is used before the co_await, and nothing may be read from them after it.
    launch(w(), [&]() -> QCoro::Task<> {
        auto showing =
            showWebBottomSheetPourboiresSheet(w(), scope(), {u"l-1"_s}, u"20,00 €"_s, u"/client/addition"_s);
        co_await showing;
    });
    ASSERT_TRUE(test::waitUntil(
        [&] { return (sheet = w()->findChild<WebBottomSheetPourboiresSheet*>()) != nullptr; }));
    QStringList amounts;
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    for (ClientWebChoiceTile* tile : sheet->percentTiles()) {
        amounts << tile->findChild<QLabel*>(u"pourboireTileAmount"_s)->text();
    }
    // The tiles stand for 5, 10, 15 and 20 % of the 20,00 € handed to the sheet. That total is
    // used as given, although line l-1 costs 18,00 € on the bill.
    EXPECT_EQ(amounts, (QStringList{u"1,00 €"_s, u"2,00 €"_s, u"3,00 €"_s, u"4,00 €"_s}));
    EXPECT_TRUE(sheet->noTipTile()->isChosen()) << "no tip is the first choice";
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // At 844 pixels of window height this is 784.92, and the allowed difference of 1 takes up the
    // rounding to whole pixels. It is measured before the window is resized below, once the sheet
    // has stopped moving.
    EXPECT_NEAR(sheet->height(), 0.93 * w()->height(), 1.0) << "93 % of the window's height";
    EXPECT_EQ(sheet->payButton()->config().label, u"Payer • 20,00 €"_s);
    // The secure-payment line: its shield beside its words, on their line.
    const auto* shield = sheet->findChild<QLabel*>(u"pourboireSecureIcon"_s);
    const auto* secure = sheet->findChild<QLabel*>(u"pourboireSecure"_s);
    ASSERT_TRUE(shield && secure);
    // Both boxes are mapped into the sheet's coordinates first, because the two labels may have
    // different parents and their own positions could not be compared.
    const QRect shieldBox(shield->mapTo(sheet, QPoint(0, 0)), shield->size());
    const QRect secureBox(secure->mapTo(sheet, QPoint(0, 0)), secure->size());
    EXPECT_LE(shieldBox.right(), secureBox.left()) << "the shield before the words";
    EXPECT_NEAR(shieldBox.center().y(), secureBox.center().y(), 2) << "the shield on the words' line";
    EXPECT_LE(secureBox.height(), 2 * secure->fontMetrics().height()) << "one line of words";
    // The third tile is 15 %: 3,00 € on 20,00 €, so the button goes to 23,00 €.
    test::click(sheet->percentTiles().at(2));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->recapTip(), u"3,00 €"_s);
    EXPECT_EQ(sheet->payButton()->config().label, u"Payer • 23,00 €"_s);
    expectLaidOutAtBothWidths(u"client_addition_tip"_s);

    // The free amount: refused forms, then 1,5 kept as typed.
    launch(w(), [&]() -> QCoro::Task<> {
        auto choosing = sheet->selectLibre();
        co_await choosing;
    });
    QPointer<SetPourboireMontantSheet> free;
    ASSERT_TRUE(
        test::waitUntil([&] { return (free = w()->findChild<SetPourboireMontantSheet*>()) != nullptr; }));
    struct FreeAmountCase {
        QString typed;
        QString error;
    };
    // Three digits after the point, a comma with nothing behind it, a minus sign and a leading
    // space are all refused with the same words. The sheet has to outlive every refusal, as the
    // next form is typed into the same field.
    for (const FreeAmountCase& c : {FreeAmountCase{u"1.234"_s, u"Montant invalide"_s},
                                    {u"1,"_s, u"Montant invalide"_s},
                                    {u"-1"_s, u"Montant invalide"_s},
                                    {u" 2"_s, u"Montant invalide"_s},
                                    {QString(), u"Un montant est requis pour continuer"_s}}) {
        ASSERT_TRUE(free) << "free went while the events ran";
        free->field()->setText(c.typed);
        test::click(free->validateButton());
        ASSERT_TRUE(free) << "free went while the events ran";
        EXPECT_EQ(free->shownError(), c.error) << c.typed.toStdString();
    }
    expectLaidOutAtBothWidths(u"client_addition_tip_free"_s);
    free->field()->setText(u"1,5"_s);
    test::click(free->validateButton());
    // The amount reaches the first sheet only after the second has closed, so the wait is on the
    // free tile being chosen. The recap repeats "1,5" as typed, while the total is worked out and
    // formatted: 20,00 + 1,5 gives 21,50 €.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->freeTile()->isChosen(); }));
    EXPECT_EQ(sheet->recapTip(), u"1,5 €"_s);
    EXPECT_EQ(sheet->recapTotal(), u"21,50 €"_s);
    test::click(sheet->cancelButton());
    // Leaves the sheet's coroutine finished before the test ends, with no sheet still waiting for
    // a choice.
    ASSERT_TRUE(test::waitUntil([&] { return !w()->findChild<WebBottomSheetPourboiresSheet*>(); }));
}

TEST_F(AdditionPageTest, ResultSheetsOfferWhatTheirStatusAllows) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // One status with the ids at hand, and the buttons expected for it in their order on the
    // sheet.
    struct ResultCase {
        QString status;
        std::optional<QString> commande;
        std::optional<QString> client;
        QStringList buttons;
        QString message;
    };
    // The invoice is offered on success when both the order and the client are known; without the
    // order that button goes and the ticket stays. A cancelled payment leaves the closing button
    // alone even with both ids, and one still in progress has no button.
    const QList<ResultCase> cases{
        {u"SUCCEED"_s,
         u"cmd-1"_s,
         u"cl-1"_s,
         {u"Ticket"_s, u"Demander une facture"_s, u"Laisser un avis"_s, u"Fermer"_s},
         u"Votre paiement a bien été validé !"_s},
        {u"SUCCEED"_s,
         std::nullopt,
         u"cl-1"_s,
         {u"Ticket"_s, u"Laisser un avis"_s, u"Fermer"_s},
         u"Votre paiement a bien été validé !"_s},
        {u"CANCELLED"_s, u"cmd-1"_s, u"cl-1"_s, {u"Fermer"_s}, u"Paiement non abouti"_s},
        {u"PROCESSING"_s, std::nullopt, std::nullopt, {}, u"Paiement en cours..."_s},
    };
    for (const ResultCase& c : cases) {
        launch(w(), [&]() -> QCoro::Task<> {
            auto showing = showProcessPaymentMsgSheet(w(), scope(), c.status, c.commande, c.client);
            co_await showing;
        });
        QPointer<ProcessPaymentMsgSheet> sheet;
        // The pointer is set inside the condition, so the wait ends with the sheet in hand. The
        // former round's sheet must be gone by then, or the search could find that one.
        ASSERT_TRUE(
            test::waitUntil([&] { return (sheet = w()->findChild<ProcessPaymentMsgSheet*>()) != nullptr; }));
        QStringList shown;
        ASSERT_TRUE(sheet) << "sheet went while the events ran";
        for (QPushButton* button : sheet->buttons()) {
            shown << button->text();
        }
        EXPECT_EQ(shown, c.buttons) << c.status.toStdString();
        EXPECT_TRUE(test::findByText(sheet, c.message));
        // The suffix keeps the pictures of the two SUCCEED rounds apart:
        // "client_payment_result_succeed" with the order and
        // "client_payment_result_succeed_noorder" without it.
        expectLaidOutAtBothWidths(u"client_payment_result_"_s + c.status.toLower() +
                                  (c.commande ? u""_s : u"_noorder"_s));
        // Closed through its overlay and not by a button, since the sheet of a payment in progress
        // has none to click.
        TavikModalOverlay::of(sheet)->finish();
        ASSERT_TRUE(test::waitUntil([&] { return !w()->findChild<ProcessPaymentMsgSheet*>(); }));
    }

    launch(w(), [&]() -> QCoro::Task<> {
        auto showing = showErrorCreatePaySessionSheet(w(), QString());
        co_await showing;
    });
    ASSERT_TRUE(test::waitForText(w(), u"Paiement impossible pour le moment, veuillez réessayer."_s));
    expectLaidOutAtBothWidths(u"client_payment_error"_s);
}

TEST_F(AdditionPageTest, NoNoticeWithoutPublishedTerms) {
    open({.conditions = false});
    showPage();
    ASSERT_TRUE(billShown());
    // The notice is empty before the terms arrive as well. The answer is therefore waited for,
    // here and by the request count, so that the checks below are made after the 404 and not
    // merely too early.
    test::runTask(scope().future(activeConditionsProvider(u"r1"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/restos/public/r1/conditions"_s) > 0; }));
    EXPECT_TRUE(test::waitForAnimations(w()));
    EXPECT_TRUE(page->findChild<ConditionsAcceptNotice*>()->shownText().isEmpty());
    EXPECT_TRUE(page->findChild<ConditionsAcceptNotice*>()->isHidden());
}

TEST_F(AdditionPageTest, TheTermsShowInTheSheetAndOnTheirPage) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // Kept as a QPointer because the wait below runs events. Its condition tests the pointer
    // before each use for the same reason.
    const QPointer notice = page->findChild<ConditionsAcceptNotice*>();
    ASSERT_TRUE(test::waitUntil([&] { return notice && !notice->shownText().isEmpty(); }));
    EXPECT_EQ(
        notice->shownText(),
        u"En validant, vous acceptez les conditions de vente et de réservation de Bistrot des Halles. Les consulter"_s);
    notice->openTerms();
    QPointer<ConditionsContent> content;
    // The search is made anew at each try, and the state "document" tells that the terms are
    // rendered and not still loading.
    ASSERT_TRUE(test::waitUntil([&] {
        content = w()->findChild<ConditionsContent*>();
        return content && content->shownState() == u"document";
    }));
    EXPECT_TRUE(test::waitForText(w(), u"Vous commandez auprès de"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Version 3, publiée le 14/09/2026."_s));
    EXPECT_TRUE(test::waitForText(w(), u"Version imprimable"_s));
    expectLaidOutAtBothWidths(u"client_conditions_sheet"_s);
    TavikModalOverlay::of(content)->finish();
    ASSERT_TRUE(test::waitUntil([&] { return !w()->findChild<ConditionsContent*>(); }));
    // Opening and closing the terms must not tick anything on the bill beneath them.
    EXPECT_TRUE(page->selection().isEmpty());

    auto* terms = place(new ConditionsPage(scope(), QString()));
    EXPECT_EQ(terms->restoId(), u"r1"_s) << "the session's restaurant without a parameter";
    ASSERT_TRUE(test::waitUntil([&] { return terms->content()->shownState() == u"document"; }));
    expectLaidOutAtBothWidths(u"client_conditions_page"_s);
    auto* back = test::findByName<QWidget>(terms, u"conditionsBack"_s);
    auto* title = test::findByName<QWidget>(terms, u"conditionsPageTitle"_s);
    ASSERT_TRUE(back && title);
    // Both centres are mapped into the page's coordinates, as the title and the chevron each
    // measure from their own corner. Two pixels of difference are allowed for rounding.
    EXPECT_LE(std::abs(title->mapTo(terms, title->rect().center()).y() -
                       back->mapTo(terms, back->rect().center()).y()),
              2)
        << "the title stands on its chevron's line";
    EXPECT_LT(title->height(), back->height()) << "its text drawn in the middle of the row, not at its top";
}

TEST_F(AdditionPageTest, ReceiptsListOpensAReceiptAndItsInvoice) {
    open();
    // Set before the sheet opens, as the list asks for its receipts then. An empty array is a
    // proper answer and leads to the state "empty", not to an error.
    backend.on("POST", u"/customer-payment/my-tickets"_s, StandInResponse::json(QJsonArray{}));
    showPage();
    ASSERT_TRUE(billShown());
    launch(w(), [&]() -> QCoro::Task<> {
        auto showing = showMesTicketsSheet(w(), scope());
        co_await showing;
    });
    QPointer<MesTicketsSheet> list;
    ASSERT_TRUE(test::waitUntil([&] {
        list = w()->findChild<MesTicketsSheet*>();
        return list && list->shownState() == u"empty";
    }));
    EXPECT_TRUE(test::waitForText(w(), u"Aucun ticket"_s));
    expectLaidOutAtBothWidths(u"client_receipts_empty"_s);
    TavikModalOverlay::of(list)->finish();
    ASSERT_TRUE(test::waitUntil([&] { return !w()->findChild<MesTicketsSheet*>(); }));

    // One receipt, from the same guest and order as the session. Its order number reappears in the
    // list's row and in the name suggested for the saved picture.
    const QJsonObject receipt{{u"numero_commande"_s, u"1043"_s},
                              {u"date_edition"_s, u"2026-12-17T12:30:00.000Z"_s},
                              {u"resto_nom"_s, u"Bistrot des Halles"_s},
                              {u"resto_adresse"_s, u"4 rue Montorgueil, 75001 Paris"_s},
                              {u"resto_siret"_s, u"81234567800019"_s},
                              {u"resto_telephone"_s, u"0142000000"_s},
                              {u"table_numero"_s, u"4"_s},
                              {u"items"_s, QJsonArray{QJsonObject{{u"produit_nom"_s, u"Kir"_s},
                                                                  {u"quantite"_s, 1},
                                                                  {u"unit_price_ttc"_s, 5.0},
                                                                  {u"prix_total"_s, 5.0},
                                                                  {u"taux_tva"_s, 10.0}}}},
                              {u"tva_summary"_s, QJsonArray{}},
                              {u"total_before_remise"_s, 5.0},
                              {u"total_ttc"_s, 5.5},
                              {u"total_ht"_s, 4.55},
                              {u"total_tva"_s, 0.45},
                              {u"remise_totale"_s, 0.0},
                              {u"remise_ligne_totale"_s, 0.0},
                              {u"remise_commande_totale"_s, 0.0},
                              {u"commande_id"_s, u"cmd-1"_s},
                              {u"client_id"_s, u"cl-1"_s}};
    // The new answer has to stand before the provider is invalidated, or a reload begun at once
    // could still get the empty list.
    backend.on("POST", u"/customer-payment/my-tickets"_s, StandInResponse::json(QJsonArray{receipt}));
    // A payment was made since: the list loads afresh.
    scope().invalidate(myTicketsProvider);
    launch(w(), [&]() -> QCoro::Task<> {
        auto showing = showMesTicketsSheet(w(), scope());
        co_await showing;
    });
    ASSERT_TRUE(test::waitUntil([&] {
        list = w()->findChild<MesTicketsSheet*>();
        // The list passes through other states while it loads, so the wait is on the state "list"
        // and not just on the sheet being there. On failure the last state seen is printed.
        return list && list->shownState() == u"list";
    })) << (list ? list->shownState().toStdString() : "none");
    EXPECT_TRUE(test::waitForText(w(), u"Commande #1043"_s));
    expectLaidOutAtBothWidths(u"client_receipts_list"_s);
    ASSERT_TRUE(list) << "list went while the events ran";
    test::click(list->rows().first());
    QPointer<TicketViewSheet> view;
    ASSERT_TRUE(test::waitUntil([&] { return (view = w()->findChild<TicketViewSheet*>()) != nullptr; }));
    ASSERT_TRUE(view) << "view went while the events ran";
    ASSERT_TRUE(view->invoiceButton());
    expectLaidOutAtBothWidths(u"client_receipt"_s);
    // Saved as a picture through the save dialog, under the order's number.
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    // The recorded save dialog answers with this path, so the picture is written into a directory
    // that is deleted with the test. The name offered to the guest is checked on its own below:
    // "ticket-1043.png", while the file here is "ticket.png".
    os->queueSavePath(saved.filePath(u"ticket.png"_s));
    test::click(view->downloadButton());
    // Toasts are recorded as title and text joined by " | ". This one has no text, so it ends at
    // the separator.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Ticket téléchargé | "_s); }))
        << toasts().join(u" ; "_s).toStdString();
    ASSERT_TRUE(os->lastSaveOptions());
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"ticket-1043.png"_s);
    const QImage picture(saved.filePath(u"ticket.png"_s));
    EXPECT_FALSE(picture.isNull());
    ASSERT_TRUE(view) << "view went while the events ran";
    // The picture is three times as wide as the card on screen, with up to three pixels fewer
    // allowed for rounding: a card of 300 would need at least 897.
    EXPECT_GE(picture.width(), view->findChild<ReceiptTicketWidget*>()->card()->width() * 3 - 3)
        << "pixel ratio 3";
    test::click(view->invoiceButton());
    QPointer<RequestInvoiceSheet> invoice;
    ASSERT_TRUE(
        test::waitUntil([&] { return (invoice = w()->findChild<RequestInvoiceSheet*>()) != nullptr; }));
    ASSERT_TRUE(invoice) << "invoice went while the events ran";
    // Pressed with a form that lacks a name and a proper e-mail address. Both fields show their
    // error at once, the sheet stays, and the count below shows that nothing was sent.
    test::click(invoice->generateButton());
    ASSERT_TRUE(invoice) << "invoice went while the events ran";
    EXPECT_EQ(invoice->errorOf(RequestInvoiceSheet::Field::nom), u"Nom complet est requis"_s);
    EXPECT_EQ(invoice->errorOf(RequestInvoiceSheet::Field::email), u"Email est invalide"_s);
    EXPECT_EQ(backend.count("POST", u"/customer-payment/invoice"_s), 0);
    expectLaidOutAtBothWidths(u"client_invoice"_s);
    // The form lies on the card's own fill, out to its rounded edge: no square panel of the
    // window's colour on it (a seam where the panel met the card's rim).
    auto* card = invoice->findChild<KitCard*>(u"requestInvoiceCard"_s);
    ASSERT_TRUE(card);
    const QImage drawn = card->grab().toImage();
    const QColor fill = colors(card).surfaceRaised;
    // Within the form's margins: beside its fields, and under its last one.
    constexpr int kIn = KitCard::kShadowRoom + 8;
    for (const QPoint at :
         {QPoint(kIn, card->height() / 2), QPoint(card->width() / 2, card->height() - kIn)}) {
        // The points are in widget pixels while the grabbed image may be denser, so they are
        // scaled by its pixel ratio: at a ratio of 2 the point (10, 50) is read at (20, 100).
        // name() gives the colour without its alpha, so the two compare by red, green and blue.
        EXPECT_EQ(drawn.pixelColor(at * drawn.devicePixelRatio()).name(), fill.name())
            << at.x() << "," << at.y();
    }
}

TEST_F(AdditionPageTest, InvoiceFailuresSayWhyAndKeepTheSheet) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    launch(w(), [&]() -> QCoro::Task<> {
        auto showing = showRequestInvoiceSheet(w(), scope(), u"cl-1"_s, u"cmd-1"_s);
        co_await showing;
    });
    QPointer<RequestInvoiceSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = w()->findChild<RequestInvoiceSheet*>()) != nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The form is filled in properly so that it passes the sheet's own checks, and the failures
    // below come from the server's answers.
    sheet->field(RequestInvoiceSheet::Field::nom)->setText(u"SARL Dupont"_s);
    sheet->addressField()->setPlainText(u"1 rue de Rivoli"_s);
    sheet->field(RequestInvoiceSheet::Field::cp)->setText(u"75001"_s);
    sheet->field(RequestInvoiceSheet::Field::ville)->setText(u"Paris"_s);
    sheet->field(RequestInvoiceSheet::Field::email)->setText(u"compta@dupont.fr"_s);
    // While the invoice is made a small ring turns in place of "Générer".
    backend.on("POST", u"/customer-payment/invoice"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"fv-1"_s}}, 201).heldUntilReleased());
    backend.on("GET", u"/customer-payment/invoice/pdf/fv-1"_s,
               StandInResponse::json(QJsonObject{{u"detail"_s, u"Champs"_s}}, 422));
    test::click(sheet->generateButton());
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    const QPointer generating = qobject_cast<KitButton*>(sheet->generateButton());
    ASSERT_TRUE(generating) << "a button that turns its ring";
    // While it waits the button keeps its label, for instance for assistive use of its text, but
    // is disabled, so a second press cannot ask for another invoice.
    EXPECT_TRUE(generating->isBusy());
    EXPECT_EQ(generating->fullText(), u"Générer"_s);
    EXPECT_FALSE(generating->isEnabled());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->isLoading(); }));
    ASSERT_TRUE(generating) << "generating went while the events ran";
    EXPECT_FALSE(generating->isBusy());
    // The same answer without the hold, or every round below would wait for a release that does
    // not come.
    backend.on("POST", u"/customer-payment/invoice"_s,
               StandInResponse::json(QJsonObject{{u"id"_s, u"fv-1"_s}}, 201));
    struct InvoiceCase {
        StandInResponse answer;
        bool sendByEmail;
        QString toast;
    };
    // The first two rounds get the same status, and the e-mail switch decides the words: with it
    // on the toast speaks of the address, with it off of the details typed. In the third the
    // server reports success but sends only an id and a file name, no document, and that counts as
    // a failure as well.
    const QList<InvoiceCase> cases{
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"E-mail"_s}}, 422), true,
         u"Champs invalides | E-mail requis pour l'envoi."_s},
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"Champs"_s}}, 422), false,
         u"Champs invalides | Vérifie les informations saisies."_s},
        {StandInResponse::json(QJsonObject{{u"facture_id"_s, u"fv-1"_s}, {u"filename"_s, u"FV-1.pdf"_s}}),
         true, u"Erreur | Impossible de générer la facture, réessayez."_s},
    };
    for (const InvoiceCase& c : cases) {
        backend.on("GET", u"/customer-payment/invoice/pdf/fv-1"_s, c.answer);
        sheet->emailSwitch()->setChecked(c.sendByEmail);
        test::click(sheet->generateButton());
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); }))
            << c.toast.toStdString() << " / " << toasts().join(u" ; "_s).toStdString() << " / "
            << sheet->errorOf(RequestInvoiceSheet::Field::nom).toStdString();
        // The button is disabled while the sheet loads, so the next round may only press it once
        // loading is over.
        ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->isLoading(); }));
        EXPECT_TRUE(w()->findChild<RequestInvoiceSheet*>()) << "the sheet stays open";
        const test::RecordedRequest* asked =
            backend.lastRequest("GET", u"/customer-payment/invoice/pdf/fv-1"_s);
        ASSERT_TRUE(asked);
        // The switch is sent in both positions, as "true" or "false", and not left out when it is
        // off.
        EXPECT_EQ(asked->query.queryItemValue(u"send_by_email"_s), c.sendByEmail ? u"true"_s : u"false"_s);
    }
}

TEST_F(AdditionPageTest, PayingShowsTheProgressThenWhyThePaymentCouldNotStart) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // The terms are loaded before paying, because the request below has to carry the id of the
    // version that was shown, cv-3.
    test::runTask(scope().future(activeConditionsProvider(u"r1"_s)));
    const ProviderSubscription progress = scope().listen(
        paymentStripeStateProvider, [](const auto&) {}, FireImmediately);
    // The server opens a session but its checkout address is only spaces. The app has to treat
    // that as no address: it cancels session cs_9, opens nothing and tells the guest.
    backend.on("POST", u"/customer-payment/pay"_s,
               StandInResponse::json(QJsonObject{{u"checkout_url"_s, u"  "_s},
                                                 {u"payment_session_id"_s, u"cs_9"_s},
                                                 {u"amount"_s, 2530},
                                                 {u"currency"_s, u"eur"_s}}));
    backend.on("POST", u"/customer-payment/cancel-payment"_s, StandInResponse::json(QJsonObject{}));
    test::click(page->mineChip());
    test::click(page->payButton());
    QPointer<WebBottomSheetPourboiresSheet> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (sheet = w()->findChild<WebBottomSheetPourboiresSheet*>()) != nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The second tile is 10 % of the 23,00 € selected, so the tip is 2,30 € and the button reads
    // 25,30 €.
    test::click(sheet->percentTiles().at(1));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->payButton()->config().label, u"Payer • 25,30 €"_s);
    // Counted before paying, so that the later wait can tell a new load of the bill from the first
    // one.
    const int loads = backend.count("GET", u"/contenir/shared-addition-details/"_s);
    test::click(sheet->payButton());
    ASSERT_TRUE(test::waitForText(w(), u"Réponse du serveur incomplète."_s));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", u"/customer-payment/pay"_s)->body).object();
    EXPECT_EQ(body.value("line_ids"_L1).toArray(), (QJsonArray{u"l-1"_s, u"l-2"_s}));
    // Amounts travel with a point and two digits, "2.30", although the guest sees "2,30 €".
    EXPECT_EQ(body.value("pourboire_montant"_L1).toString(), u"2.30"_s);
    EXPECT_EQ(body.value("conditions_version_id"_L1).toString(), u"cv-3"_s);
    // Only the path is compared: the host depends on where the app runs, and path() leaves out any
    // query.
    EXPECT_TRUE(QUrl(body.value("return_url"_L1).toString()).path().endsWith(u"/client/addition"_s));
    EXPECT_EQ(backend.count("POST", u"/customer-payment/cancel-payment"_s), 1) << "the session is cancelled";
    EXPECT_TRUE(os->calls().isEmpty()) << "no page opened";
    EXPECT_TRUE(test::findByText(w(), u"Paiement en cours..."_s)) << "the progress stays under the error";
    EXPECT_EQ(scope().read(paymentStripeStateProvider), u"PROCESSING"_s);
    EXPECT_TRUE(page->selection().isEmpty()) << "the sheet closed with 1.0";
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.count("GET", u"/contenir/shared-addition-details/"_s) > loads; }));
    test::click(test::findByText<QPushButton>(w(), u"Fermer"_s));
    // Closing the error has to take the progress beneath it away too. Otherwise the guest would be
    // left in front of a sheet without a button, waiting for a payment that never began.
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(w(), u"Réponse du serveur incomplète."_s); }));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }))
        << "no progress left once the error is read";

    // A page the stand-in serves opens; closing the progress sheet stops waiting for the return.
    backend.on("POST", u"/customer-payment/pay"_s,
               StandInResponse::json(QJsonObject{
                   {u"checkout_url"_s, QString(backend.baseUrl().toString() + u"/hosted/cs_10"_s)},
                   {u"payment_session_id"_s, u"cs_10"_s},
                   {u"amount"_s, 2300},
                   {u"currency"_s, u"eur"_s}}));
    for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(w())) {
        overlay->finish();
    }
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }));
    test::click(page->mineChip());
    test::click(page->payButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return (sheet = w()->findChild<WebBottomSheetPourboiresSheet*>()) != nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->payButton());
    ASSERT_TRUE(test::waitUntil([&] { return !os->calls().isEmpty(); }));
    // No system call had been made up to here, as checked above, so the first one recorded is the
    // opening of this payment page.
    EXPECT_EQ(os->calls().front().arguments.front(), backend.baseUrl().toString() + u"/hosted/cs_10"_s);
    const std::shared_ptr<HostedPageReturnListener> listener = scope().read(hostedPageReturnListenerProvider);
    EXPECT_TRUE(listener->isListening());
    TavikModalOverlay* processing = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(w())) {
            // The overlays are told apart by their content, since the tip sheet may still be
            // closing when the progress appears.
            if (qobject_cast<ProcessPaymentMsgSheet*>(overlay->content())) {
                processing = overlay;
            }
        }
        return processing != nullptr;
    }));
    processing->finish();
    // Closing the progress is the guest giving up, so the listener must stop. If it went on, a
    // late return could still act on a payment nobody is waiting for.
    ASSERT_TRUE(test::waitUntil([&] { return !listener->isListening(); }));
}

// The "in progress" sheet over the window, or null.
TavikModalOverlay* additionTestProcessingOverlay(QWidget* window) {
    for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(window)) {
        if (qobject_cast<ProcessPaymentMsgSheet*>(overlay->content())) {
            return overlay;
        }
    }
    return nullptr;
}

TEST_F(AdditionPageTest, AFailedStartClosesItsProgressOnceItsErrorIsReadAndAGivenUpPageIsLeft) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    // Needed by the rounds in which a session is created and then given up: the blank address and
    // the browser that does not open.
    backend.on("POST", u"/customer-payment/cancel-payment"_s, StandInResponse::json(QJsonObject{}));
    const QString hosted = backend.baseUrl().toString() + u"/hosted/cs_11"_s;
    // A proper session answer in which only the checkout address varies, so the rounds that use it
    // differ in that address or in the browser, and in nothing else.
    const auto session = [&](const QString& checkout) {
        return StandInResponse::json(QJsonObject{{u"checkout_url"_s, checkout},
                                                 {u"payment_session_id"_s, u"cs_11"_s},
                                                 {u"amount"_s, 2300},
                                                 {u"currency"_s, u"eur"_s}});
    };
    struct FailedStart {
        const char* kind;
        StandInResponse answer;
        bool browserRefuses;
        QString message;
    };
    // A code in the answer goes before its status: a plain 400 is an invalid request, but with
    // STRIPE_NOT_READY it says the restaurant has no online payment, and a 422 with
    // PAYMENT_NO_LINES asks for a ticked line. The code is read inside "detail" in the one and
    // beside it in the other. The last round has a good session and fails at the browser, so its
    // message gives the link to copy.
    const QList<FailedStart> cases{
        {"no provider",
         StandInResponse::json(QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"STRIPE_NOT_READY"_s}}}},
                               400),
         false, u"L'établissement n'a pas configuré le paiement en ligne."_s},
        {"400", StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 400), false,
         u"Requête invalide. Veuillez réessayer."_s},
        {"404", StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 404), false,
         u"Commande ou articles introuvables."_s},
        {"409", StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 409), false,
         u"Ces articles ne peuvent pas être payés pour le moment (déjà payés ou paiement en cours). "
         u"Vérifiez vos tickets."_s},
        {"422", StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 422), false,
         u"Données invalides. Veuillez réessayer."_s},
        {"no line for the server",
         StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}, {u"code"_s, u"PAYMENT_NO_LINES"_s}}, 422),
         false, u"Cochez au moins un article à payer."_s},
        {"no network", StandInResponse::drop(), false, u"Erreur de connexion. Vérifiez votre réseau."_s},
        {"no checkout address", session(u" "_s), false, u"Réponse du serveur incomplète."_s},
        {"no browser", session(hosted), true,
         u"Impossible d'ouvrir la page de paiement. Essayez de copier ce lien : "_s + hosted},
    };
    const std::shared_ptr<HostedPageReturnListener> listener = scope().read(hostedPageReturnListenerProvider);
    // Begins a payment as a guest does, without a tip. The chip is clicked every time, as closing
    // the tip sheet empties the selection. An ASSERT that fails in here leaves only this lambda,
    // and the test goes on after the call.
    const auto pay = [&] {
        test::click(page->mineChip());
        test::click(page->payButton());
        // The sheet shown now, not one an earlier start closed.
        WebBottomSheetPourboiresSheet* sheet = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(w())) {
                sheet = sheet ? sheet : qobject_cast<WebBottomSheetPourboiresSheet*>(overlay->content());
            }
            return sheet != nullptr;
        }));
        test::click(sheet->payButton());
    };
    for (const FailedStart& c : cases) {
        SCOPED_TRACE(c.kind);
        backend.on("POST", u"/customer-payment/pay"_s, c.answer);
        // Set in each round, so that a refusal in one does not carry over to the next.
        os->setOpenSucceeds(!c.browserRefuses);
        const int asked = backend.count("POST", u"/customer-payment/pay"_s);
        pay();
        ASSERT_TRUE(test::waitForText(w(), c.message));
        // One press makes one request, also when the connection drops: a payment is not sent again
        // on its own.
        EXPECT_EQ(backend.count("POST", u"/customer-payment/pay"_s), asked + 1);
        // The error over the progress; once read, nothing is left waiting.
        EXPECT_TRUE(additionTestProcessingOverlay(w()));
        // The error sheet slides in. The click waits until its button has come to rest, where a
        // guest would press it.
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::click(test::findByName<QPushButton>(w(), u"payErrorClose"_s));
        ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }));
        // The payment state is emptied along with the sheets, so no "in progress" is left behind
        // to greet the next start.
        EXPECT_TRUE(scope().read(paymentStripeStateProvider).isEmpty());
        EXPECT_TRUE(test::waitUntil([&] { return !listener->isListening(); }));
    }

    // The hosted page opens and the guest never comes back: a tap beside the card, on a wide
    // window, leaves the progress and stops waiting for the return.
    w()->resize(1280, 800);
    backend.on("POST", u"/customer-payment/pay"_s, session(hosted));
    os->setOpenSucceeds(true);
    pay();
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
    ASSERT_TRUE(test::waitUntil([&] { return listener->isListening(); }));
    const QPointer<TavikModalOverlay> processing = additionTestProcessingOverlay(w());
    ASSERT_TRUE(processing);
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QRect sheet = processing->content()->geometry();
    ASSERT_GT(sheet.width(), 600) << "the sheet spans the window, its card in the middle";
    // A point 40 pixels in from the sheet's lower left corner: within the sheet, but clear of the
    // card in its middle.
    const QPoint beside(sheet.left() + 40, sheet.bottom() - 40);
    // mouseClick() delivers to the widget it is given without looking for the one under the
    // pointer. The deepest child at the point is found first, so the click goes where a real one
    // would, and the point is then mapped into that child's coordinates.
    QWidget* under = processing->childAt(beside);
    ASSERT_TRUE(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(processing, beside));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(w()).isEmpty(); }));
    EXPECT_TRUE(test::waitUntil([&] { return !listener->isListening(); }));
}

TEST_F(AdditionPageTest, BackFromAPaidPageTheBillIsReadAgain) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    ASSERT_EQ(page->myTiles().size(), 2);
    // Léa paid her two lines on the hosted page; the browser comes back to the bill's route.
    QJsonObject paid = additionTestBill();
    QJsonArray sections = paid.value("sections"_L1).toArray();
    // Index 1 is Léa's section in the test bill. The array taken from the object is a copy, so it
    // has to be put back with insert() for the change to show in the answer.
    sections.removeAt(1);
    paid.insert(u"sections"_s, sections);
    backend.on("GET", u"/contenir/shared-addition-details/"_s, StandInResponse::json(paid));
    RouteState back;
    // The status in the route's query is what tells the new page that the guest comes back from a
    // payment, and it opens the result sheet.
    back.location = u"/client/addition?payment_status=success"_s;
    AdditionPage* before = page;
    // The router builds the route's page before the one it replaces goes.
    page = place(new AdditionPage(scope(), &back));
    delete before;
    ASSERT_TRUE(test::waitForText(w(), u"Votre paiement a bien été validé !"_s));
    EXPECT_TRUE(test::waitUntil([&] { return billShown() && page->myTiles().isEmpty(); }))
        << "the lines just paid have left the bill";
    EXPECT_FALSE(page->tileOf(u"l-1"_s));
}

// A large table: 20 lines of mine and five members of 20 lines each, every third line discounted.
QJsonObject additionLongTestBill() {
    QJsonArray sections;
    for (int m = 0; m < 6; ++m) {
        QJsonArray items;
        for (int i = 0; i < 20; ++i) {
            items.append(additionTestLine(u"l-"_s + QString::number(m) + u'-' + QString::number(i),
                                          u"Plat du jour numéro "_s + QString::number(i), u"8,00"_s,
                                          i % 3 == 0 ? u"7,20"_s : u"8,00"_s));
        }
        // Member 0 is the guest, with the session's id cl-1; the others get cl-11 to cl-15, which
        // cannot clash with it. The last one is the staff. The totals here, 160,00 and 960.00, are
        // before discount and so differ from what the page adds up from the lines.
        sections.append(additionTestSection(m == 0 ? u"cl-1"_s : u"cl-"_s + QString::number(m + 10),
                                            m == 0 ? u"Léa"_s : u"Convive "_s + QString::number(m), items,
                                            u"160,00"_s, m == 5));
    }
    return QJsonObject{
        {u"total"_s, u"960.00"_s}, {u"sections"_s, sections}, {u"deposit_credit_remaining"_s, 0}};
}

// Scrolls the bill's list to its end as a user drags it there, until the end stays put (the lines
// built on the way may lengthen the list).
void scrollAdditionListToEnd(QAbstractScrollArea* list) {
    int still = 0;
    // Ends after three rounds in a row without change, as one quiet round may just come before
    // more lines are built. The limit of 40 rounds keeps a list that grows without end from
    // hanging the test.
    for (int round = 0; round < 40 && still < 3; ++round) {
        const QPointer<QScrollBar> bar = list->verticalScrollBar();
        const int before = bar->maximum();
        bar->setValue(bar->maximum());
        test::flushEvents();
        ASSERT_TRUE(bar) << "bar went while the events ran";
        // Both are compared with the end known before the events ran: the range must not have
        // grown, and the bar must still stand there. Either change starts the count again.
        still = bar->maximum() == before && bar->value() == before ? still + 1 : 0;
    }
}

TEST_F(AdditionPageTest, ALongBillLooksAsBeforeAtItsTopAndTickedAtItsEnd) {
    // Each size gets a freshly started screen rather than a resized one, so the pictures show the
    // bill as it first opens at that width.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        open({}, size);
        backend.on("GET", u"/contenir/shared-addition-details/"_s,
                   StandInResponse::json(additionLongTestBill()));
        showPage();
        ASSERT_TRUE(billShown());
        ASSERT_TRUE(test::waitUntil(
            [&] { return !page->findChild<ConditionsAcceptNotice*>()->shownText().isEmpty(); }));
        const QString name = u"client_addition_long_"_s + QString::number(size.width());
        EXPECT_TRUE(test::expectSamePicture(w(), name));
        test::click(page->allChip());
        ASSERT_FALSE(page->myTiles().isEmpty());
        AdditionLineTile* first = page->myTiles().first();
        // One line is taken off again after everything was ticked, so the picture holds ticked and
        // unticked lines side by side, and the chip without its mark.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(16, first->height() / 2));
        EXPECT_TRUE(test::expectSamePicture(w(), name + u"_ticked"_s));
        scrollAdditionListToEnd(test::findByName<QAbstractScrollArea>(w(), u"additionList"_s));
        EXPECT_TRUE(test::expectSamePicture(w(), name + u"_end"_s));
        // Cleared before stop() takes the screen down, so that no pointer to the old page is left
        // for the next round.
        page = nullptr;
        stop();
    }
}

TEST_F(AdditionPageTest, ALongBillBuildsTheLinesNearTheViewAndTicksTheOthersAsTheyShow) {
    open();
    backend.on("GET", u"/contenir/shared-addition-details/"_s, StandInResponse::json(additionLongTestBill()));
    showPage();
    ASSERT_TRUE(billShown());
    ASSERT_TRUE(test::waitUntil([&] { return !page->myTiles().isEmpty(); }));
    test::flushEvents();
    // The bound is half of the bill's 120 lines: loose enough for other row heights, but out of
    // reach if every line were built at once.
    EXPECT_LT(page->findChildren<AdditionLineTile*>().size(), 60)
        << "the lines of a view and a half, not 120";

    test::click(page->allChip());
    EXPECT_EQ(page->selection().size(), 120);
    // Six members at 154,40 € each. The sum has to come from the bill's data, since most of these
    // lines have no tile yet.
    EXPECT_EQ(page->totalsCard()->selectedTotalText(), u"926,40 €"_s);
    scrollAdditionListToEnd(test::findByName<QAbstractScrollArea>(w(), u"additionList"_s));
    // tileOf() finds a tile that has been built, so a result here shows that scrolling made the
    // line. Its tick has to be taken from the selection, as the tile did not exist when the chip
    // was pressed.
    AdditionLineTile* last = page->tileOf(u"l-5-19"_s);
    ASSERT_TRUE(last) << "built as the end of the bill came into view";
    EXPECT_TRUE(last->isSelected()) << "a line built after \"Tout payer\" shows ticked";
    EXPECT_TRUE(page->allChip()->isMarked());
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(16, last->height() / 2));
    EXPECT_FALSE(last->isSelected());
    EXPECT_FALSE(page->allChip()->isMarked());
    EXPECT_EQ(page->totalsCard()->selectedTotalText(), u"918,40 €"_s);
    EXPECT_EQ(page->payButton()->config().label, u"Payer en ligne • 918,40 €"_s);
}

TEST_F(AdditionPageTest, TheListRunsDownToThePanelAtEveryWidth) {
    open();
    showPage();
    ASSERT_TRUE(billShown());
    const QPointer list = test::findByName<QAbstractScrollArea>(w(), u"additionList"_s);
    ASSERT_TRUE(list);
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        w()->resize(width, width == 390 ? 844 : 800);
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::flushEvents();
        QWidget* panel = page->bottomPanel();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(list) << "list went while the events ran";
        // The list's lower edge and the panel's upper edge, both in window coordinates. The list
        // may reach under the panel, so the check is "at least" and not "equal".
        const int listBottom = list->viewport()->mapTo(w(), QPoint(0, list->viewport()->height())).y();
        EXPECT_GE(listBottom, panel->mapTo(w(), QPoint(0, 0)).y()) << "no empty band above the panel";
    }
}

TEST_F(AdditionPageTest, AFreeSelectionIsSettledWithRewardsOrSaysWhyNot) {
    open();
    QJsonObject bill = additionTestBill();
    QJsonArray sections = bill.value("sections"_L1).toArray();
    // Léa's section is replaced by a single line whose price after discount is 0, though its unit
    // price is 20,00. Her selection is then not empty but costs nothing, which is a different case
    // from having nothing ticked.
    sections.replace(
        1, additionTestSection(u"cl-1"_s, u"Léa"_s,
                               QJsonArray{additionTestLine(u"l-1"_s, u"Burger"_s, u"20,00"_s, u"0"_s)},
                               u"0,00"_s));
    bill.insert(u"sections"_s, sections);
    backend.on("GET", u"/contenir/shared-addition-details/"_s, StandInResponse::json(bill));
    showPage();
    ASSERT_TRUE(billShown());
    struct FreeCase {
        StandInResponse answer;
        QString toast;
    };
    // Two refusals share the status 409 and are told apart by their code. The last has no code and
    // gets the general words.
    const QList<FreeCase> refusals{
        {StandInResponse::json(
             QJsonObject{{u"detail"_s, u"x"_s}, {u"code"_s, u"LOYALTY_NO_REWARD_ON_LINES"_s}}, 409),
         u"Rien à payer | Vous n'avez pas de produit à payer."_s},
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}, {u"code"_s, u"LOYALTY_PAYMENT_NOT_FREE"_s}},
                               409),
         u"Impossible | Le total n'est plus à 0 € — un paiement classique est requis."_s},
        {StandInResponse::json(QJsonObject{{u"detail"_s, u"x"_s}}, 400),
         u"Impossible | L'encaissement de la commande offerte a échoué. Réessaie."_s},
    };
    // Ticked once for all the rounds: a refusal keeps the selection, so the guest can press the
    // button again at once.
    test::click(page->mineChip());
    for (const FreeCase& c : refusals) {
        backend.on("POST", u"/customer-payment/pay-offert"_s, c.answer);
        test::click(page->payButton());
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(c.toast); })) << c.toast.toStdString();
        EXPECT_EQ(page->selection(), QStringList{u"l-1"_s}) << "the selection stays";
    }
    // Looked for after all the refusals. A tip sheet opened by any of them and left open would be
    // found here.
    EXPECT_FALSE(w()->findChild<WebBottomSheetPourboiresSheet*>())
        << "a free selection never opens the tip sheet";
    backend.on("POST", u"/customer-payment/pay-offert"_s,
               StandInResponse::json(QJsonObject{{u"ok"_s, true}}));
    test::click(page->payButton());
    QPointer<ProcessPaymentMsgSheet> result;
    ASSERT_TRUE(
        test::waitUntil([&] { return (result = w()->findChild<ProcessPaymentMsgSheet*>()) != nullptr; }));
    ASSERT_TRUE(result) << "result went while the events ran";
    EXPECT_EQ(result->status(), u"SUCCEED"_s);
    // The same four buttons as for a paid order, so the session's order and client ids were both
    // handed on to the result sheet.
    EXPECT_EQ(result->buttons().size(), 4) << "the invoice is offered with both ids";
    EXPECT_TRUE(page->selection().isEmpty());
}

}  // namespace
}  // namespace tavik::client_web
