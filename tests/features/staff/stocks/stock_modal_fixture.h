#pragma once

// A window over the stand-in back-end in which the stock dialogs are opened as their openers open
// them (a centred, scroll-controlled modal), with the toasts they show.

#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QTest>

#include <any>
#include <functional>

namespace tavik::stocks::test_support {

class StockModalFixture : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // The container and the window, with `restoId` as the current restaurant.
    void start(std::optional<QString> restoId = QStringLiteral("r1"), QSize size = {1000, 1000}) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // Opens the dialog `make` builds; `closed` turns true when it has closed.
    void open(std::function<std::unique_ptr<QWidget>()> make) {
        closed = std::make_shared<bool>(false);
        launch(window.get(), [w = window.get(), d = make(), c = closed]() mutable -> QCoro::Task<> {
            TavikModalOptions options;
            options.variant = TavikModalVariant::centeredDialog;
            options.isScrollControlled = true;
            auto shown = showTavikModalAny(w, std::move(d), options);
            co_await shown;
            *c = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(window.get()).isEmpty(); }));
        test::runEventsFor(std::chrono::milliseconds(300));
    }
    // The topmost modal's content.
    QWidget* top() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    int openCount() { return int(TavikModalOverlay::openIn(window.get()).size()); }
    // A click on the scrim, outside any card.
    void clickOutside() {
        QTest::mouseClick(TavikModalOverlay::openIn(window.get()).last(), Qt::LeftButton, {}, QPoint(3, 3));
    }
    QStringList toasts() {
        QStringList out;
        QList<ToastConfig> all = container->read(toastNotifierProvider);
        all += container->notifier(toastNotifierProvider).waiting();
        for (const ToastConfig& t : all) {
            out << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return out;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

}  // namespace tavik::stocks::test_support
