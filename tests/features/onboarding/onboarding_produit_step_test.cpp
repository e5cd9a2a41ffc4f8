// The product step of an owner's first run opens the product creation page.

#include "core/offline/offline_test_session.h"
#include "features/onboarding/widgets/onboarding_steps.h"
#include "features/staff/catalogue/pages/create_produit_page.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::onboarding {
namespace {

// Builds the step alone in a plain window, without the flow page around it, so the click has only
// the window's scope and the two scripted lists to work with.
TEST(OnboardingProduitStepTest, CreerUnProduitOpensTheProductPage) {
    applyAppTheme(AppTheme::light());
    test::StandInBackend backend;
    // The stock articles the page offers under the product's name.
    backend.on("GET", "/inventory-items/", test::StandInResponse::json(QJsonArray{}));
    test::OfflineTestSession session;
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    QWidget window;
    window.resize(1280, 900);
    provideScope(&window, container.scope());
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(buildProduitStep(container.scope()));
    window.show();
    QApplication::setActiveWindow(&window);

    // Above the menu button.
    auto* button = test::findByName<QAbstractButton>(&window, u"createProduit"_s);
    ASSERT_NE(button, nullptr);
    auto* menuButton = test::findByName<QAbstractButton>(&window, u"createMenu"_s);
    ASSERT_NE(menuButton, nullptr);
    // Both positions are mapped to the window because y() is relative to each button's own parent
    // and the two could not be compared directly.
    EXPECT_LT(button->mapTo(&window, QPoint()).y(), menuButton->mapTo(&window, QPoint()).y());

    // The product page lists the preparation stations it can be sent to.
    backend.on("GET", "/prep-stations/r1",
               test::StandInResponse::json(QJsonObject{{"postes", QJsonArray{}}}));
    test::click(button);
    // The overlay opens while events run, so it is waited for; first() on the next line needs a
    // list that is not empty.
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&window).isEmpty(); }));
    TavikModalOverlay* overlay = TavikModalOverlay::openIn(&window).first();
    // The cast gives null for any other kind of content, so the assertion below also checks that
    // the product page is what opened.
    const QPointer page = qobject_cast<catalogue::CreateProduitPage*>(overlay->content());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(overlay->options().isScrollControlled);
    EXPECT_EQ(overlay->options().variant, TavikModalVariant::adaptive);
    EXPECT_TRUE(test::waitForText(page, u"Créer un produit"_s));
    // Leaves time for the modal to settle before its picture is taken and its texts are measured.
    test::runEventsFor(std::chrono::milliseconds(300));
    test::saveSnapshot(&window, u"onboarding_produit_step_page"_s);
    test::expectNothingClipped(&window);

    // "Annuler" closes it without anything sent.
    test::clickText(page, u"Annuler"_s);
    EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&window).isEmpty(); }));
    // Only the two GET lists have a scripted answer, so a request to create a product would be
    // recorded here.
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

}  // namespace
}  // namespace tavik::onboarding
