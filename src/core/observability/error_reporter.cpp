/*
 * Writes log lines with secrets masked and passes faults of the program to the current crash
 * client. The public calls write the line first, then go through reportFault, which classifies the
 * error, drops one already seen, works out its budget key and gives the client a callback that
 * fills in the tags. The budget is not spent here: the key merely travels in the hint. The state
 * kept between calls is a short list of the exceptions already reported.
 */
#include "core/observability/error_reporter.h"

#include "core/api/app_exception.h"
#include "core/api/http_error.h"
#include "core/observability/error_classification.h"
#include "core/observability/log_names.h"
#include "core/observability/scrubber.h"
#include "platform/crash/crash_client.h"

#include <QList>
#include <QRegularExpression>

namespace tavik {
namespace {

// Remembered pointers keep their exception objects alive, so the list is bounded. Once an error
// has been pushed out by 32 newer ones, it would count as new again.
constexpr qsizetype kRememberedErrors = 32;

// The last errors reported, by identity: the same thrown object is reported once.
QList<std::exception_ptr>& rememberedErrors() {
    // Owning pointers rather than raw addresses: a freed exception's address could be reused by
    // another one, which would then pass for a repeat.
    static QList<std::exception_ptr> errors;
    return errors;
}

// Equality of std::exception_ptr compares the object, not its type or text. Two separate throws
// with the same message both return true; a second call with the same pointer returns false.
bool rememberOnce(const std::exception_ptr& error) {
    QList<std::exception_ptr>& errors = rememberedErrors();
    if (errors.contains(error)) {
        return false;
    }
    if (errors.size() >= kRememberedErrors) {
        errors.removeFirst();
    }
    errors.append(error);
    return true;
}

// The pointer gives no access to the object's fields, so it is rethrown to reach them by type. The
// error must not be null, which reportFault checks beforehand. The result is null when no
// AppException is involved.
std::shared_ptr<const AppException> appExceptionBehind(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.clone();
    } catch (const HttpError& e) {
        return e.appException();
    } catch (...) {
        return nullptr;
    }
}

void setTagWhenPresent(CrashScope& scope, const QString& key, const QString& value) {
    if (!value.isEmpty()) {
        scope.setTag(key, value);
    }
}

}  // namespace

void ErrorReporter::log(const QString& message, QAnyStringView loggerName, const std::exception_ptr& error,
                        const std::optional<CrashStackTrace>& stackTrace) noexcept {
    // The line comes first and does not depend on the report, so the message is logged even for an
    // error that is expected or already reported.
    writeLine(message, loggerName, error);
    if (error) {
        reportFault(error, stackTrace, loggerName, message, QStringLiteral("dev.log"));
    }
}

void ErrorReporter::writeLine(const QString& message, QAnyStringView loggerName,
                              const std::exception_ptr& error) noexcept {
    try {
        const QLoggingCategory& category = log_names::category(loggerName);
        // A line with an error is a warning, so that it shows without any logging rule.
        if (error && category.isWarningEnabled()) {
            // The logger is built without file or line, since those of this function would say
            // nothing about the caller. noquote() keeps Qt from quoting and escaping the text. The
            // message is masked here, the error's text inside describe().
            QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning().noquote()
                << redactSecrets(message) + u" : " + describe(error);
        } else if (!error && category.isInfoEnabled()) {
            QMessageLogger(nullptr, 0, nullptr, category.categoryName()).info().noquote()
                << redactSecrets(message);
        }
    } catch (...) {
    }
}

void ErrorReporter::reportCaughtError(const std::exception_ptr& error,
                                      const std::optional<CrashStackTrace>& stackTrace,
                                      QAnyStringView logName, const QString& logMessage,
                                      const QString& source) noexcept {
    // Unlike log(), a call without an error writes nothing at all, not even the message.
    if (!error) {
        return;
    }
    // The line is written whether or not a crash-reporting client runs: without one it is all
    // that is left of the failure.
    writeLine(logMessage.isEmpty() ? QStringLiteral("Caught error") : logMessage, logName, error);
    reportFault(error, stackTrace, logName, logMessage, source);
}

void ErrorReporter::reportFault(const std::exception_ptr& error,
                                const std::optional<CrashStackTrace>& stackTrace, QAnyStringView logName,
                                const QString& logMessage, const QString& source) noexcept {
    CrashClient* client = CrashClient::current();
    // Leaving before rememberOnce() matters: an error met while no client runs is not marked as
    // reported, and can still be sent later.
    if (!error || client == nullptr) {
        return;
    }
    try {
        const ErrorClassification classification = classifyError(error);
        // The nature is tested first, so expected and neutral errors never enter the list or push
        // faults out of it. A fault is marked before the capture, so handing in the same object
        // again sends nothing more.
        if (classification.nature != ErrorNature::unexpected || !rememberOnce(error)) {
            return;
        }
        const QString name = logName.toString();
        const QString key = budgetKeyFor(classification.kind, logMessage, source, name);
        const QVariantMap hint{{QStringLiteral("tavik_capture"), source},
                               {QStringLiteral("tavik_budget_key"), key}};
        const std::shared_ptr<const AppException> app = appExceptionBehind(error);
        // The callback borrows this function's locals by reference, so it is valid only until
        // captureException returns.
        client->captureException(error, stackTrace, hint, [&](CrashScope& scope) {
            scope.setTag(QStringLiteral("error_kind"), classification.kind);
            scope.setTag(QStringLiteral("capture"), source);
            setTagWhenPresent(scope, QStringLiteral("log_name"), shorten(name));
            if (app) {
                if (app->statusCode()) {
                    scope.setTag(QStringLiteral("http_status"), QString::number(*app->statusCode()));
                }
                if (app->code()) {
                    setTagWhenPresent(scope, QStringLiteral("error_code"), shorten(*app->code()));
                }
                if (app->extra()) {
                    const JsonView requestId = (*app->extra())["request_id"];
                    // The tag is set only for a JSON string; a missing or numeric request_id gives
                    // none.
                    if (requestId.isString()) {
                        setTagWhenPresent(scope, QStringLiteral("request_id"), shorten(requestId.toString()));
                    }
                }
            }
            if (!logMessage.isEmpty()) {
                scope.setContext(QStringLiteral("tavik_log"),
                                 QVariantMap{{QStringLiteral("message"), scrubText(logMessage, 300)}});
            }
        });
    } catch (...) {
    }
}

// Kind "ServerException(502)", source "explicite", logger "pos" and message "Table 12 failed" give
// "ServerException(502)|explicite|pos|Table # failed". Only the message is normalised, so statuses
// 502 and 503 keep separate keys.
QString ErrorReporter::budgetKeyFor(const QString& kind, const std::optional<QString>& message,
                                    const QString& source, const QString& logName) {
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString text = message.value_or(QString());
    // UUIDs go before digits: replacing digits first would break them up and leave their differing
    // hex letters in the key.
    text.replace(uuid, QStringLiteral("#"));
    text.replace(digits, QStringLiteral("#"));
    // Shortening comes last, so that numbers of different lengths do not move the cut.
    return kind + u'|' + source + u'|' + logName + u'|' + shorten(text);
}

QString ErrorReporter::shorten(const QString& text) {
    // Folding precedes the length test, so runs of white space do not use up the 100 characters.
    const QString folded = text.simplified();
    return folded.size() > 100 ? folded.left(100) : folded;
}

QString ErrorReporter::describe(const std::exception_ptr& error) {
    const QList<CrashExceptionEntry> entries = exceptionEntriesFor(error);
    if (entries.isEmpty()) {
        return QStringLiteral("aucune erreur");
    }
    // The last entry stands for the outer exception. Its value is optional; without one the line
    // shows the type alone.
    const CrashExceptionEntry& outer = entries.last();
    return redactSecrets(outer.type + (outer.value ? u": " + *outer.value : QString()));
}

void ErrorReporter::forgetReportedErrors() {
    // Also releases the exception objects the list kept alive.
    rememberedErrors().clear();
}

}  // namespace tavik
