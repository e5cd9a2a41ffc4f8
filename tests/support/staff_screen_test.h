#pragma once

// A staff screen over the stand-in back-end: restaurant "r1", a fake clock, a permission set
// chosen by the test, a window of the size asked for, and the toasts shown.
//
//   start({PermissionCode::loyaltyRead}, {390, 844});
//   place(new LoyaltyConfigPage(scope()));

#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace tavik {
class TavikModalOverlay;
}

namespace tavik::test {

class StaffScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The container and the window; `now` is the fake clock's instant; `extra` overrides more
    // (the signed-in user, for instance).
    void start(PermissionSet permissions, QSize size, const QDateTime& now, std::vector<Override> extra = {});
    // Ends the window and the container (to start again with other rights).
    void stop();
    Scope scope();
    QWidget* place(QWidget* page);
    template <class P>
    P* place(P* page) {
        place(static_cast<QWidget*>(page));
        return page;
    }
    TavikModalOverlay* topModal();
    // "Title | description" of the toasts shown and waiting.
    QStringList toasts();
    QWidget* w() { return window.get(); }

    StandInBackend backend;
    OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

}  // namespace tavik::test
