#pragma once

// A route table shaped like the application's (a staff shell holding a settings shell, a publisher
// shell, guards, redirect-only entries) with a scripted global redirect, shared by the router
// tests.

#include "platform/async/one_shot.h"
#include "platform/routing/router.h"
#include "routing_test_support.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tavik::routing_test {

struct AdditionArgs {
    int table = 0;
};

// A leave guard that asks the test: each question waits until the test answers it.
struct AskingGuard {
    int asked = 0;
    std::optional<OneShot<bool>> question;

    bool waiting() const { return question && !question->isResolved(); }
    void answer(bool leave) { question->resolve(leave); }
    LeaveGuard guard() {
        return [this]() -> QCoro::Task<bool> {
            ++asked;
            OneShot<bool> pending;
            question = pending;
            co_return co_await pending;
        };
    }
};

// "name[inner,...]" for every screen, so a test compares whole stacks at a glance.
std::string shape(const std::vector<RouteScreen>& screens);

class RouterFixture : public ::testing::Test {
  protected:
    RouterFixture();

    // Each redirect call, in order: "global /x" or "<entry> /x".
    QStringList calls;
    // The global redirect's answer; nothing by default.
    std::function<std::optional<QString>(const RouteState&)> global;
    bool desktop = true;
    bool settingsLocked = false;
    // The builders used by the table; a view test replaces them with real widgets.
    std::function<QWidget*(const RouteState&)> pageBuilder;
    std::function<QWidget*(const RouteState&, QWidget*)> frameBuilder;

    Router& router() { return *router_; }
    // A guard's entry redirect, logged under the entry's name.
    Redirect logged(const QString& name, std::function<std::optional<QString>(const RouteState&)> rule);

    std::unique_ptr<Router> router_;
};

}  // namespace tavik::routing_test
