#pragma once

#include "platform/crash/crash_options.h"
#include "platform/crash/crash_outbox.h"
#include "platform/crash/crash_scope.h"
#include "platform/crash/crash_transport.h"

#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavik {

// The process-wide crash-reporting client: builds events (exception entries, breadcrumbs, the
// scope's tags, contexts and user), passes them through the send hook and posts them over HTTP.
// Every capture returns at once and never throws; a report that cannot be built or sent is lost.
// The exceptions nobody caught reach it through captureUncaught (the application installs the
// handlers that call it).
class CrashClient {
  public:
    using OptionsStep = std::function<void(CrashOptions&)>;
    using RunStep = std::function<void()>;
    using ScopeStep = std::function<void(CrashScope&)>;

    // Fills the options with `configure`, checks the service address (std::invalid_argument when
    // it is not well formed), becomes the current client, posts the reports left by an earlier
    // run, then calls `run`. A client already there is closed first.
    static void init(const OptionsStep& configure, const RunStep& run);
    // The current client, or null when crash reporting is off.
    static CrashClient* current();
    // Stops the current client and gives the uncaught-exception handlers back.
    static void close();

    ~CrashClient();
    CrashClient(const CrashClient&) = delete;
    CrashClient& operator=(const CrashClient&) = delete;

    const CrashOptions& options() const { return options_; }
    const CrashScope& scope() const { return scope_; }
    HttpCrashTransport& transport() { return *transport_; }

    // Each returns the event's id, or an empty text when the event was dropped or lost.
    // `scope` adjusts a copy of the shared scope for this one event. Without a stack trace, the
    // current one is attached.
    QString captureException(std::exception_ptr error,
                             std::optional<CrashStackTrace> stackTrace = std::nullopt,
                             const QVariantMap& hint = {}, const ScopeStep& scope = {}) noexcept;
    QString captureMessage(const QString& message, CrashLevel level = CrashLevel::info,
                           const QVariantMap& hint = {}, const ScopeStep& scope = {}) noexcept;
    QString captureEvent(CrashEvent event, const QVariantMap& hint = {},
                         const ScopeStep& scope = {}) noexcept;
    // An exception nobody caught. `mechanism` tells how it arrived ("launch", "qt.notify",
    // "terminate"), `context` where (the owner's class, the receiver).
    QString captureUncaught(std::exception_ptr error, const QString& mechanism,
                            const QString& context) noexcept;
    // The process is ending and no event loop will post anything: from now on events are written
    // to the outbox and posted at the next start.
    void prepareForTermination() noexcept { terminating_ = true; }

    // Keeps the breadcrumb (the latest `maxBreadcrumbs`) unless the breadcrumb hook drops it.
    void addBreadcrumb(Breadcrumb breadcrumb, const QVariantMap& hint = {}) noexcept;
    // Changes the shared scope that every later event carries.
    void configureScope(const ScopeStep& step) noexcept;

  private:
    explicit CrashClient(CrashOptions options, CrashDsn dsn);
    void sendWaitingReports();

    CrashOptions options_;
    CrashScope scope_;
    std::unique_ptr<HttpCrashTransport> transport_;
    CrashOutbox outbox_;
    bool terminating_ = false;
};

// The exception's entries as the client reports them: a chain of nested exceptions gives one
// entry per exception, the innermost first. Types are demangled class names.
QList<CrashExceptionEntry> exceptionEntriesFor(const std::exception_ptr& error);

}  // namespace tavik
