/*
 * Turns errors, messages and uncaught exceptions into events, then posts them or, once termination
 * was announced, stores them on disk. The other capture functions fill in what they know about the
 * error and end in captureEvent, which stamps the event, applies the scope, runs the send hook and
 * builds the envelope. At most one client is current, owned by a static that init fills and close
 * empties. Breadcrumbs and scope changes go into the shared scope_, so they reach only events
 * captured later. prepareForTermination has to come before captureUncaught for a report to be
 * marked fatal and go to the outbox.
 */
#include "platform/crash/crash_client.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <stdexcept>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define TAVIK_HAS_CXXABI 1
#endif

namespace tavik {
namespace {

// The function-local static is built on first use, so it does not depend on the initialization
// order of other globals. Returning a reference lets init and close replace the owner itself.
std::unique_ptr<CrashClient>& currentClient() {
    static std::unique_ptr<CrashClient> client;
    return client;
}

QString typeName(const std::type_info* type) {
    // The ABI call in collectEntries can yield null, for example for a foreign exception, and
    // type->name() must not be reached then.
    if (type == nullptr) {
        return QStringLiteral("unknown");
    }
#ifdef TAVIK_HAS_CXXABI
    int status = 0;
    // The demangled text is allocated with malloc, so it has to be released with std::free after
    // it was copied into the QString.
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && name != nullptr) {
        QString result = QString::fromUtf8(name);
        std::free(name);
        return result;
    }
#endif
    return QString::fromLatin1(type->name());
}

// Rethrows the error to learn its type and recurses into the nested exception before appending its
// own entry, which puts the innermost first and the outermost last. The captures rely on that when
// they decorate last(). Depths 0 to 8 are followed, so a chain of twelve gives nine entries and
// loses the three innermost. A null error adds nothing.
void collectEntries(const std::exception_ptr& error, QList<CrashExceptionEntry>& entries, int depth) {
    if (!error || depth > 8) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        CrashExceptionEntry entry{typeName(&typeid(e)), QString::fromUtf8(e.what()), std::nullopt,
                                  std::nullopt};
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e)) {
            collectEntries(nested->nested_ptr(), entries, depth + 1);
        }
        entries.append(std::move(entry));
    } catch (...) {
        // In the browser, emscripten's exceptions are carried by JavaScript and do not tell the type.
#if defined(TAVIK_HAS_CXXABI) && !defined(__EMSCRIPTEN__)
        entries.append(
            {typeName(abi::__cxa_current_exception_type()), std::nullopt, std::nullopt, std::nullopt});
#else
        entries.append({QStringLiteral("unknown"), std::nullopt, std::nullopt, std::nullopt});
#endif
    }
}

// Builds three newline-separated lines: envelope header, item header and payload. Compact JSON
// escapes line breaks inside strings, so the separators stay unambiguous. The length counts the
// payload's bytes without the final newline.
QByteArray makeEnvelope(const CrashEvent& event) {
    const QByteArray payload = QJsonDocument(event.toJson()).toJson(QJsonDocument::Compact);
    const QJsonObject header{
        {QLatin1String("event_id"), event.eventId},
        {QLatin1String("sent_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    const QJsonObject item{{QLatin1String("type"), QStringLiteral("event")},
                           {QLatin1String("length"), payload.size()},
                           {QLatin1String("content_type"), QStringLiteral("application/json")}};
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' +
           QJsonDocument(item).toJson(QJsonDocument::Compact) + '\n' + payload + '\n';
}

QVariantMap deviceContexts() {
    QVariantMap contexts;
    contexts.insert(QStringLiteral("os"),
                    QVariantMap{{QStringLiteral("name"), QSysInfo::productType()},
                                {QStringLiteral("version"), QSysInfo::productVersion()},
                                {QStringLiteral("kernel_version"), QSysInfo::kernelVersion()}});
    contexts.insert(QStringLiteral("app"),
                    QVariantMap{{QStringLiteral("app_name"), QCoreApplication::applicationName()},
                                {QStringLiteral("app_version"), QCoreApplication::applicationVersion()}});
    return contexts;
}

}  // namespace

QList<CrashExceptionEntry> exceptionEntriesFor(const std::exception_ptr& error) {
    QList<CrashExceptionEntry> entries;
    collectEntries(error, entries, 0);
    return entries;
}

void CrashClient::init(const OptionsStep& configure, const RunStep& run) {
    // The old client goes first, so if `configure` throws or the address is rejected, no client is
    // left.
    close();
    CrashOptions options;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Set before `configure` runs, so that the step can replace the folder or clear it to turn the
    // outbox off.
    if (!cache.isEmpty()) {
        options.outboxDirectory = cache + QStringLiteral("/crash-reports");
    }
    if (configure) {
        configure(options);
    }
    std::optional<CrashDsn> dsn = CrashDsn::parse(options.dsn);
    if (!dsn) {
        throw std::invalid_argument("crash reporting: the service address is not well formed");
    }
    // Tested after `configure`, and only for absence: a release set to an empty text counts as set
    // and is kept.
    if (!options.release) {
        const QString version = QCoreApplication::applicationVersion();
        if (!version.isEmpty()) {
            options.release = QStringLiteral("tavik@") + version;
        }
    }
    // The client becomes current before `run`, so code started there can already report. If `run`
    // throws, the exception passes through and the client stays current.
    currentClient().reset(new CrashClient(std::move(options), std::move(*dsn)));
    currentClient()->sendWaitingReports();
    if (run) {
        run();
    }
}

CrashClient* CrashClient::current() {
    return currentClient().get();
}

void CrashClient::close() {
    currentClient().reset();
}

// Reads options_ rather than the parameter, which has been moved from; options_ must therefore
// stay declared before outbox_. The device contexts are read once here, so the application's name
// and version have to be set before init.
CrashClient::CrashClient(CrashOptions options, CrashDsn dsn)
    : options_(std::move(options)),
      transport_(std::make_unique<HttpCrashTransport>(std::move(dsn))),
      outbox_(options_.outboxDirectory) {
    const QVariantMap contexts = deviceContexts();
    for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
        scope_.setContext(it.key(), it.value());
    }
}

CrashClient::~CrashClient() = default;

void CrashClient::sendWaitingReports() {
    for (const QString& path : outbox_.pending()) {
        const QByteArray envelope = outbox_.read(path);
        // Empty means an empty file or one that could not be opened. Neither gives anything to
        // post, so the file is removed.
        if (envelope.isEmpty()) {
            outbox_.remove(path);
            continue;
        }
        // Kept until the service has answered, so that a start without network loses nothing.
        transport_->send(envelope, [outbox = outbox_, path](bool answered) {
            if (answered) {
                outbox.remove(path);
            }
        });
    }
}

// Only the outermost entry gets the mechanism and the stack trace. A trace taken here shows where
// the error was reported, not where it was thrown, and the skip of 1 leaves out this function's
// own frame. A null error still gives an event, but without entries, and a passed trace is then
// unused.
QString CrashClient::captureException(std::exception_ptr error, std::optional<CrashStackTrace> stackTrace,
                                      const QVariantMap& hint, const ScopeStep& scope) noexcept {
    try {
        CrashEvent event;
        event.level = CrashLevel::error;
        event.error = error;
        event.exceptions = exceptionEntriesFor(error);
        if (!event.exceptions.isEmpty()) {
            CrashExceptionEntry& outer = event.exceptions.last();
            outer.mechanism = CrashMechanism{QStringLiteral("generic"), true};
            outer.stackTrace = stackTrace ? std::move(stackTrace) : CrashStackTrace::current(1);
        }
        return captureEvent(std::move(event), hint, scope);
    } catch (...) {
        return {};
    }
}

QString CrashClient::captureMessage(const QString& message, CrashLevel level, const QVariantMap& hint,
                                    const ScopeStep& scope) noexcept {
    try {
        CrashEvent event;
        event.level = level;
        event.message = message;
        return captureEvent(std::move(event), hint, scope);
    } catch (...) {
        return {};
    }
}

// Like captureException, but marked as not handled, and with the level depending on whether
// termination was announced. With no active exception, as when std::terminate is called directly,
// a fixed message takes the place of the entries.
QString CrashClient::captureUncaught(std::exception_ptr error, const QString& mechanism,
                                     const QString& context) noexcept {
    try {
        CrashEvent event;
        event.level = terminating_ ? CrashLevel::fatal : CrashLevel::error;
        event.error = error;
        event.exceptions = exceptionEntriesFor(error);
        if (event.exceptions.isEmpty()) {
            event.message = QStringLiteral("Terminated without an active exception");
        } else {
            CrashExceptionEntry& outer = event.exceptions.last();
            outer.mechanism = CrashMechanism{mechanism, false};
            outer.stackTrace = CrashStackTrace::current(1);
        }
        if (!context.isEmpty()) {
            event.extra = QVariantMap{{QStringLiteral("context"), context}};
        }
        return captureEvent(std::move(event));
    } catch (...) {
        return {};
    }
}

// Id, timestamp, environment and release are overwritten here, whatever the caller put in the
// event. Anything thrown on the way, by the scope step or the hook too, ends in an empty id.
QString CrashClient::captureEvent(CrashEvent event, const QVariantMap& hint,
                                  const ScopeStep& scope) noexcept {
    try {
        event.eventId = QUuid::createUuid().toString(QUuid::Id128);
        event.timestamp = QDateTime::currentDateTimeUtc();
        event.environment = options_.environment;
        event.release = options_.release;
        if (scope) {
            // The step works on a copy, so its tags or user do not leak into later events.
            CrashScope eventScope = scope_;
            scope(eventScope);
            eventScope.applyTo(event);
        } else {
            scope_.applyTo(event);
        }
        if (options_.beforeSend) {
            // The hook runs last and sees the event complete with its scope data. What it returns
            // is what gets serialized, including a changed id.
            std::optional<CrashEvent> kept = options_.beforeSend(std::move(event), hint);
            if (!kept) {
                return {};
            }
            event = std::move(*kept);
        }
        const QByteArray envelope = makeEnvelope(event);
        // The synchronous write replaces the post here, and the id is returned only if the file
        // was committed.
        if (terminating_) {
            return outbox_.write(event.eventId, envelope) ? event.eventId : QString();
        }
        transport_->send(envelope);
        return event.eventId;
    } catch (...) {
        return {};
    }
}

void CrashClient::addBreadcrumb(Breadcrumb breadcrumb, const QVariantMap& hint) noexcept {
    try {
        // Filled in before the hook runs, so the hook sees a valid time.
        if (!breadcrumb.timestamp.isValid()) {
            breadcrumb.timestamp = QDateTime::currentDateTimeUtc();
        }
        if (options_.beforeBreadcrumb) {
            std::optional<Breadcrumb> kept = options_.beforeBreadcrumb(std::move(breadcrumb), hint);
            if (!kept) {
                return;
            }
            breadcrumb = std::move(*kept);
        }
        scope_.addBreadcrumb(std::move(breadcrumb), options_.maxBreadcrumbs);
    } catch (...) {
    }
}

// The step edits scope_ in place: if it throws halfway, the changes already made remain and the
// exception is swallowed.
void CrashClient::configureScope(const ScopeStep& step) noexcept {
    try {
        if (step) {
            step(scope_);
        }
    } catch (...) {
    }
}

}  // namespace tavik
