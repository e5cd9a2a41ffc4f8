// The QR codes step of the first-run flow opens the batch dialog.

#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/onboarding/widgets/onboarding_steps.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavik::onboarding {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// Follows one batch from the step's button to the success toast, with the step built alone in a
// window of 1000 by 800, a size at which the modal is a centred dialog.
TEST(OnboardingQrStep, GeneratesABatchFromTheStep) {
    applyAppTheme(AppTheme::light());
    test::StandInBackend backend;
    test::OfflineTestSession session;
    ProviderContainer container(session.overrides(backend, u"r1"_s));
    QWidget window;
    window.resize(1000, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    column->addWidget(buildQrStep(container.scope()));
    window.show();
    QApplication::setActiveWindow(&window);

    // Looks the overlay up again at each call, and value(0) gives null when none is open. The same
    // lambda can thus wait for the dialog to open and, later, to close.
    const auto modal = [&] { return TavikModalOverlay::openIn(&window).value(0); };
    auto* button = test::findByName<QAbstractButton>(&window, u"createQrCodes"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(test::shownText(button), u"Générer des QR codes"_s);
    test::click(button);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_EQ(modal()->presentation(), ModalPresentation::centeredDialog);
    test::runEventsFor(300ms);
    test::saveSnapshot(&window, u"onboarding_qr_step_modal"_s);
    test::expectNothingClipped(&window);

    // Nothing is requested until "Créer" is clicked, so scripting the answer this late is enough.
    // An empty object with status 201 already counts as success.
    backend.on("POST", "/qr-codes/generate", StandInResponse::json(QJsonObject{}, 201));
    test::typeText(test::findByName<QLineEdit>(modal()->content(), u"qrCount"_s), u"20"_s);
    test::clickText(modal()->content(), u"Créer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/generate", 1));
    // Only the count was typed, so the prefix "Table-" and the start at 1 are the dialog's own
    // defaults. The typed "20" must leave as the number 20; a JSON string would not compare equal.
    EXPECT_EQ(
        backend.lastRequest("POST", "/qr-codes/generate")->jsonObject(),
        (QJsonObject{{"id_resto", "r1"}, {"count", 20}, {"label_prefix", "Table-"}, {"label_start", 1}}));
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // Without any toast, value(0) yields a default entry, and the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(container.read(toastNotifierProvider).value(0).title, u"QR codes créés"_s);
    // The step stays where it is.
    EXPECT_TRUE(test::findByText<QLabel>(&window, u"QR codes"_s));
}

}  // namespace
}  // namespace tavik::onboarding
