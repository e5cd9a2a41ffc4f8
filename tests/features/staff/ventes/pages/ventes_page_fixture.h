#pragma once

// A sales page as a real widget over the stand-in back-end: a window holding it, the container
// with a fake clock (the search waits move with it), a switchable restaurant, recorded save
// dialogs and the toasts shown.

#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/skeleton_view.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tavik::ventes::page_test {

inline const StateProvider<std::optional<QString>> pageRestoProvider{
    "pageRestoProvider", [](Ref&) -> std::optional<QString> { return QStringLiteral("r1"); }};

class VentesPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, QStringLiteral("r1"),
            {currentRestoIdProvider.overrideWith([](Ref& ref) { return ref.watch(pageRestoProvider); }),
             osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))}));
    }
    void TearDown() override {
        window.reset();
        container.reset();
    }
    Scope scope() { return container->scope(); }

    // Shows the page built by `build` in a window of `size`.
    template <class P>
    P* open(std::function<P*(Scope)> build, QSize size = {1280, 800}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        P* page = build(scope());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
        return page;
    }
    void switchResto(std::optional<QString> resto) { scope().update(pageRestoProvider, std::move(resto)); }
    // Lets the search's 150 ms wait pass.
    void passSearchWait() {
        session.clock->advance(std::chrono::milliseconds(160));
        test::flushEvents();
    }
    QStringList toasts() {
        QStringList out;
        // The visible ones, then those waiting for a place.
        const QList<ToastConfig> shown =
            container->read(toastNotifierProvider) + scope().notifier(toastNotifierProvider).waiting();
        for (const ToastConfig& t : shown) {
            out << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return out;
    }
    QWidget* w() { return window.get(); }

    // A change of what the list shows, answered only once the test looked at the screen.
    struct HeldChoice {
        const char* name;
        std::function<void()> change;
        const char* path;  // the request the change makes
        bool keepsRows;    // the previous rows stay meanwhile; otherwise the loading table shows
    };
    // Makes each change with its answer (`answer`) held, checks what shows meanwhile by `rowText`
    // (a text of the rows) and the skeleton of the loading table, then lets the answer through.
    void expectWhileHeld(const QList<HeldChoice>& choices, const test::StandInResponse& answer,
                         const QString& rowText) {
        const auto loadingShown = [&] {
            auto* skeleton = w()->findChild<SkeletonView*>();
            return skeleton && skeleton->isVisible();
        };
        for (const HeldChoice& c : choices) {
            SCOPED_TRACE(c.name);
            backend.on("GET", c.path, answer.heldUntilReleased());
            c.change();
            ASSERT_TRUE(backend.waitForHeld(1));
            test::flushEvents();
            EXPECT_EQ(test::findByText(w(), rowText) != nullptr, c.keepsRows);
            EXPECT_EQ(loadingShown(), !c.keepsRows);
            backend.releaseHeld();
            ASSERT_TRUE(test::waitForText(w(), rowText));
            EXPECT_FALSE(loadingShown());
        }
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

}  // namespace tavik::ventes::page_test
