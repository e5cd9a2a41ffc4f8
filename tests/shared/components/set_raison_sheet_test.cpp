#include "shared/components/set_raison_sheet.h"
#include "kit_test_window.h"
#include "platform/state/provider_container.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/components/tavik_modal.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tavik {
namespace {

using namespace std::chrono_literals;
using kit_test::KitWindow;

struct SetRaisonFixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ProviderContainer container{{clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock))}};
};

TEST(SetRaisonSheetTest, ReadyMadeReasonsAreInsertedAndTheTextReturnedAsTyped) {
    SetRaisonFixture f;
    KitWindow w(1000, 700);
    auto task = showSetRaisonSheet(w.pageButton, f.container.scope());
    test::runEventsFor(300ms);
    auto* field = test::findByName<QPlainTextEdit>(&w.window, QStringLiteral("setRaisonField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Refusée")));
    EXPECT_EQ(field->toPlainText(), "Refusée");
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Produit déjà en préparation")));
    EXPECT_EQ(field->toPlainText(), "Refusée, Produit déjà en préparation");
    test::saveSnapshot(&w.window, QStringLiteral("set_raison_sheet"));
    test::expectNothingClipped(&w.window);

    // Empty: "Valider" shows the rule and keeps the dialog.
    field->clear();
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Valider")));
    EXPECT_TRUE(test::findByText<QWidget>(&w.window, QStringLiteral("La raison est requise")));
    test::typeText(field, QStringLiteral("  "));
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Valider")));
    EXPECT_EQ(test::runTask(std::move(task)), std::optional<QString>(QStringLiteral("  ")));
}

TEST(SetRaisonSheetTest, CancelAndATapOutsideReturnNothing) {
    SetRaisonFixture f;
    KitWindow w(1000, 700);
    auto cancelled = showSetRaisonSheet(w.pageButton, f.container.scope());
    test::runEventsFor(300ms);
    ASSERT_TRUE(test::clickText(&w.window, QStringLiteral("Annuler")));
    EXPECT_FALSE(test::runTask(std::move(cancelled)).has_value());

    auto outside = showSetRaisonSheet(w.pageButton, f.container.scope());
    ASSERT_TRUE(test::waitForAnimations(&w.window));
    QTest::mouseClick(TavikModalOverlay::openIn(&w.window)[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(test::runTask(std::move(outside)).has_value());
}

TEST(SetRaisonSheetTest, TheClearButtonFollowsTheTextTwoSecondsLaterOrAtOnceOnTheServicePage) {
    SetRaisonFixture f;
    KitWindow w(800, 600);
    SetRaisonSheet refusal(f.container.scope(), true, SetRaisonSheet::Variant::refusal);
    refusal.show();
    test::typeText(refusal.field(), QStringLiteral("a"));
    EXPECT_FALSE(refusal.clearButton()->isVisible());
    f.clock->advance(1900ms);
    EXPECT_FALSE(refusal.clearButton()->isVisible());
    f.clock->advance(200ms);
    EXPECT_TRUE(refusal.clearButton()->isVisible());

    SetRaisonSheet service(f.container.scope(), false, SetRaisonSheet::Variant::service);
    service.show();
    EXPECT_TRUE(test::findByText<QPushButton>(&service, QStringLiteral("Table réservée")));
    test::typeText(service.field(), QStringLiteral("a"));
    EXPECT_TRUE(service.clearButton()->isVisible());
    test::click(service.clearButton());
    EXPECT_TRUE(service.field()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace tavik
