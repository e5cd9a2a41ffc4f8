#pragma once

#include "platform/crash/crash_event.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace tavik {

// The settings of the crash-reporting client, filled by the option step given to
// CrashClient::init.
struct CrashOptions {
    // Given each event (after the scope was applied) and the hint of its capture: the event to
    // send, or nothing to drop it.
    using BeforeSend = std::function<std::optional<CrashEvent>(CrashEvent event, const QVariantMap& hint)>;
    // Given each breadcrumb before it is kept: the breadcrumb to keep, or nothing to drop it.
    using BeforeBreadcrumb =
        std::function<std::optional<Breadcrumb>(Breadcrumb breadcrumb, const QVariantMap& hint)>;

    QString dsn;
    QString environment;
    // Left empty, events carry "tavik@" and the application's version (when it has one).
    std::optional<QString> release;
    int maxBreadcrumbs = 100;
    BeforeSend beforeSend;
    BeforeBreadcrumb beforeBreadcrumb;
    // Where reports written while the process terminates wait for the next start; defaults to
    // "crash-reports" in the application's cache folder. Empty: such reports are lost.
    QString outboxDirectory;
};

}  // namespace tavik
