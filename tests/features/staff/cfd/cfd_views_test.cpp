/*
 * Shows one customer-display screen at a time in a bare window, gives it data and reads back the
 * texts, icons and sizes a customer would see. A test calls host() first, which builds the window
 * and lays the view out, then calls the view's setters and looks widgets up by text or object
 * name. Several tests feed the same view more than once, because a setter must also remove what
 * the previous data had put on screen.
 */
#include "features/staff/cfd/widgets/cfd_bill_view.h"
#include "features/staff/cfd/widgets/cfd_cart_view.h"
#include "features/staff/cfd/widgets/cfd_idle_view.h"
#include "features/staff/cfd/widgets/cfd_paying_view.h"
#include "features/staff/cfd/widgets/cfd_screen_style.h"
#include "features/staff/cfd/widgets/cfd_thanks_view.h"
#include "shared/components/kit_icon_tile.h"
#include "shared/components/scale_down_label.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::cfd {
namespace {

// The window owns the hosted view through Qt's parent link, so a view pointer is valid until the
// next host() call or the end of the test.
class CfdViewsTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    template <class V>
    V* host(QSize size = {1280, 800}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* column = new QVBoxLayout(window.get());
        // Without margins the view gets the whole window, so the sizes given to host() are the
        // sizes the view is tested at.
        column->setContentsMargins(0, 0, 0, 0);
        auto* view = new V(window.get());
        column->addWidget(view);
        window->show();
        // Pending layout work is run before the view is handed over, so that a test starts from a
        // settled screen.
        tavik::test::flushEvents();
        return view;
    }
    bool showsText(const QString& text) {
        return tavik::test::findByText<QWidget>(window.get(), text) != nullptr;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(CfdViewsTest, TheIdleScreenNamesTheRestaurantWhenKnown) {
    auto* idle = host<CfdIdleView>();
    // The name is trimmed before it is shown; further down, a blank name is treated like a missing
    // one and leaves the greeting alone.
    idle->setRestaurantName(QStringLiteral("  Le Bistrot des Halles "));
    EXPECT_TRUE(showsText("Le Bistrot des Halles"));
    EXPECT_TRUE(showsText("Bienvenue"));
    idle->setRestaurantName(QStringLiteral("   "));
    EXPECT_FALSE(showsText("Le Bistrot des Halles"));
    idle->setRestaurantName(std::nullopt);
    EXPECT_EQ(tavik::test::shownTexts(window.get()), QStringList({"Bienvenue"}));
}

TEST_F(CfdViewsTest, CartLinesShowTheirComponentsAndRemarksOnlyWhenFilled) {
    auto* cart = host<CfdCartView>();
    // In the first line just "Frites" survives the blank components, and the blank remark creates
    // no label. That is why two lines give two component labels but a single remark label, itself
    // trimmed.
    cart->setData(CfdCartData::fromData(Json::parse(
        R"({"items":[{"qty":2,"name":"Burger","line_total":"19.00","components":[""," ","Frites"],"remarks":"  "},)"
        R"({"qty":1,"name":"Menu midi","line_total":"17","components":["Salade","Frites"],"remarks":" sans sel "}],)"
        R"("total":"36.00"})")));
    tavik::test::flushEvents();
    EXPECT_TRUE(showsText("2×"));
    EXPECT_TRUE(showsText("19,00 €"));
    const QList<QLabel*> components = window->findChildren<QLabel*>("cfdCartComponents");
    ASSERT_EQ(components.size(), 2);
    EXPECT_EQ(components[0]->text(), "Frites");
    EXPECT_EQ(components[1]->text(), "Salade · Frites");
    const QList<QLabel*> remarks = window->findChildren<QLabel*>("cfdCartRemarks");
    ASSERT_EQ(remarks.size(), 1);
    EXPECT_EQ(remarks[0]->text(), "sans sel");
    EXPECT_EQ(tavik::test::shownText(tavik::test::findByName<QWidget>(window.get(), "cfdCartTotal")),
              "36,00 €");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // Empty data must clear the rows and bring the total back to zero, not leave the previous
    // customer's cart.
    cart->setData(CfdCartData{});
    tavik::test::flushEvents();  // the lines gone are deleted by the event loop
    EXPECT_TRUE(window->findChildren<QWidget*>("cfdCartItemRow").isEmpty());
    EXPECT_EQ(tavik::test::shownText(tavik::test::findByName<QWidget>(window.get(), "cfdCartTotal")),
              "0,00 €");
}

TEST_F(CfdViewsTest, TheBillSummaryFollowsTheSelectionAndWhatWasPaid) {
    auto* bill = host<CfdBillView>();
    const auto summaryTexts = [&] {
        return tavik::test::shownTexts(tavik::test::findByName<QWidget>(window.get(), "cfdBillSummary"));
    };
    // Nothing is selected and 0.005 is less than a cent, so the summary keeps the remaining amount
    // alone.
    bill->setData(CfdBillData::fromData(Json::parse(
        R"({"sections":[{"client_nom":"Paul","total_client":"31.70","items":[{"name":"Entrecôte","price":"14.00"}]}],)"
        R"("selected_total":"0.00","remaining_total":"31.70","already_paid_total":"0.005"})")));
    EXPECT_EQ(summaryTexts(), QStringList({"Reste à payer", "31,70 €"}));

    // One cent is enough to bring the paid row in. The selected amount is the one received, 12.00,
    // and is not added up from the ticked line, which costs 6.
    bill->setData(CfdBillData::fromData(Json::parse(
        R"({"sections":[{"client_nom":"Paul","is_employee":true,"items":[{"name":"Vin","price":"6","selected":true}]}],)"
        R"("selected_total":"12.00","remaining_total":"31.70","already_paid_total":"0.01"})")));
    EXPECT_EQ(summaryTexts(),
              QStringList({"Déjà payé", "0,01 €", "Sélectionné", "12,00 €", "Reste à payer", "31,70 €"}));
    EXPECT_EQ(window->findChildren<QWidget*>("cfdBillItemSelected").size(), 1);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
}

TEST_F(CfdViewsTest, ThePayingScreenLabelsTheMethodAndSaysWhatToDo) {
    auto* paying = host<CfdPayingView>();
    const auto shown = [&](const char* name) {
        return tavik::test::shownText(tavik::test::findByName<QWidget>(window.get(), name));
    };
    // The method arrives as a code and is shown as a label, with a hint and a badge that follow
    // it.
    paying->setData(CfdPayingData{.amount = "23.4", .method = "TAP_TO_PAY"});
    EXPECT_EQ(shown("cfdPayingAmount"), "23,40 €");
    EXPECT_EQ(shown("cfdPayingMethod"), "Sans contact");
    EXPECT_EQ(shown("cfdPayingHint"), "Suivez les instructions du terminal");
    EXPECT_EQ(window->findChild<KitIconTile*>("cfdPayingBadge")->icon(), KitIcon::contactless);

    paying->setData(CfdPayingData{.amount = "5", .method = " especes "});
    // The code is matched without regard to case or outer spaces: " especes " gets the cash hint
    // and the banknotes.
    EXPECT_EQ(shown("cfdPayingHint"), "Réglez en espèces auprès de votre serveur");
    EXPECT_EQ(window->findChild<KitIconTile*>("cfdPayingBadge")->icon(), KitIcon::banknotes);

    // With no method the label is hidden, and the hint and badge fall back on neutral ones.
    paying->setData(CfdPayingData{.amount = "5", .method = ""});
    EXPECT_FALSE(tavik::test::findByName<QWidget>(window.get(), "cfdPayingMethod")->isVisible());
    EXPECT_EQ(shown("cfdPayingHint"), "Paiement en cours d’enregistrement");
    EXPECT_EQ(window->findChild<KitIconTile*>("cfdPayingBadge")->icon(), KitIcon::receipt);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
}

TEST_F(CfdViewsTest, TheThanksScreenShowsTheChangeOnlyWhenThereIsSome) {
    auto* thanks = host<CfdThanksView>();
    thanks->setData(CfdThanksData{.amount = "23.4", .change = "5"});
    EXPECT_TRUE(showsText("Paiement de 23,40 € accepté"));
    EXPECT_TRUE(showsText("Monnaie à rendre"));
    EXPECT_TRUE(showsText("5,00 €"));
    // The same view receives data without change, so the row shown a moment ago has to disappear.
    thanks->setData(CfdThanksData{.amount = "23.4"});
    EXPECT_FALSE(showsText("Monnaie à rendre"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
}

TEST_F(CfdViewsTest, ALargeAmountIsDrawnSmallerRatherThanCut) {
    auto* paying = host<CfdPayingView>({390, 844});
    // Formatted at the full 76 px, this amount is too wide for a 390 px window, so the label has
    // to shrink its text.
    paying->setData(CfdPayingData{.amount = "123456789.5", .method = "CB"});
    tavik::test::flushEvents();
    // The label is held through a QPointer because events run before its last use; if it were
    // deleted, the ASSERT below would stop the test instead of reading freed memory.
    const QPointer amount = window->findChild<ScaleDownLabel*>("cfdPayingAmount");
    EXPECT_LT(amount->shownPixelSize(), 76);
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    window->resize(1920, 1080);
    tavik::test::flushEvents();
    ASSERT_TRUE(amount) << "amount went while the events ran";
    // Given room again, the label returns to its full size: the reduction is worked out from the
    // current width and does not stick.
    EXPECT_EQ(amount->shownPixelSize(), 76);
}

}  // namespace
}  // namespace tavik::cfd
