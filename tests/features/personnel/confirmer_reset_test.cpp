/*
 * Checks the confirmation sheet for resetting a password or PIN, first alone and then inside the
 * employee reset that uses it. Each call returns a task that is kept while the test works the
 * modal, and is run to its end only after a button has been clicked. The window carries the
 * container's scope, and modal() shows whether a sheet is open.
 */
#include "core/toast/toast_notifier.h"
#include "features/staff/etablissement/widgets/employe_credentials_reset.h"
#include "shared/components/confirmer_reset_pin_mdp_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tavik::personnel {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ConfirmerResetTest : public ::testing::Test {
  protected:
    test::StandInBackend backend;
    test::AuthTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;

    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend));
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        // Must come before any sheet opens, so that widgets under the window can find the
        // providers.
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
    }
    void TearDown() override {
        // The window goes first because it holds a scope of the container.
        window.reset();
        container.reset();
    }
    // Null when nothing is open, which the tests use to wait for a sheet to be gone.
    TavikModalOverlay* modal() { return TavikModalOverlay::openIn(window.get()).value(0); }
};

TEST_F(ConfirmerResetTest, AsksAndAnswers) {
    for (const QString& quoi : {u"mot de passe"_s, u"code PIN"_s}) {
        auto answer = showConfirmerResetPinMdpSheet(window.get(), quoi);
        ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
        EXPECT_EQ(test::findByName<QLabel>(modal(), u"resetQuestion"_s)->text(),
                  u"Confirmez la réinitialisation du "_s + quoi + u" ?"_s);
        // replace() changes the string in place, so it works on a copy of the constant: "mot de
        // passe" ends as confirmer_reset_mot_de_passe.
        test::saveSnapshot(window.get(), u"confirmer_reset_"_s + QString(quoi).replace(u' ', u'_'));
        test::expectNothingClipped(window.get());
        test::clickText(modal(), u"Confirmer"_s);
        EXPECT_EQ(test::runTask(std::move(answer)), true);
        // Without this wait the next turn of the loop could find the sheet that is still closing.
        ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    }
    auto cancelled = showConfirmerResetPinMdpSheet(window.get(), u"code PIN"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    test::clickText(modal(), u"Annuler"_s);
    // Cancelling gives no value at all, not false.
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // A click outside answers nothing, as "Annuler".
    auto outside = showConfirmerResetPinMdpSheet(window.get(), u"code PIN"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    // During the entrance the sheet is still moving, so a click could land elsewhere than planned.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    // The point is in the overlay's own coordinates: its top left corner, away from the sheet.
    QTest::mouseClick(modal(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(test::runTask(std::move(outside)), std::nullopt);
}

TEST_F(ConfirmerResetTest, TheEmployeePageShowsTheTemporaryPassword) {
    backend.on("PATCH", "/users/u7/reset-password",
               StandInResponse::json(QJsonObject{{"temporary_password", "Tmp-4821"}}));
    auto reset = etablissement::resetEmployeCredential(window.get(), container->scope(), u"u7"_s,
                                                       etablissement::ResetKind::password);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    test::clickText(modal(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QLabel>(window.get(), u"temporaryValue"_s); }));
    EXPECT_EQ(test::findByName<QLabel>(window.get(), u"temporaryValue"_s)->text(), u"Tmp-4821"_s);
    // The task goes on until the value is dismissed, so this click must come before runTask.
    test::clickText(window.get(), u"Fermer"_s);
    test::runTask(std::move(reset));

    backend.on("PATCH", "/users/u7/reset-pin", StandInResponse::json(QJsonObject{{"temporary_pin", ""}}));
    auto pin = etablissement::resetEmployeCredential(window.get(), container->scope(), u"u7"_s,
                                                     etablissement::ResetKind::pin);
    // The previous modal may still be on its way out; the isClosing() test keeps the click for the
    // new one.
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr && !modal()->isClosing(); }));
    test::clickText(modal(), u"Confirmer"_s);
    test::runTask(std::move(pin));
    // last() needs a toast to exist, hence the ASSERT.
    ASSERT_FALSE(container->read(toastNotifierProvider).isEmpty());
    EXPECT_EQ(container->read(toastNotifierProvider).last().title, u"Réinitialisation impossible"_s);
}

}  // namespace
}  // namespace tavik::personnel
