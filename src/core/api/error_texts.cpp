/*
 * Picks the one text shown for a failed action by trying sources in a fixed order and returning at
 * the first that applies. Known server codes come first, then the action's texts, then the shared
 * table, which can itself be overridden by the given words. A failure held as an exception_ptr is
 * rethrown to learn its type, then joins the same path or gets the fault text.
 */
#include "core/api/error_texts.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"

#include <QStringList>

namespace tavik {
namespace {

// A kind's own text in `text`, when the action gave one (`other` is read after the action's own
// reading).
const std::optional<QString>& kindText(FailureKind kind, const FailureText& text) {
    switch (kind) {
        case FailureKind::network:
            return text.network;
        case FailureKind::forbidden:
            return text.forbidden;
        case FailureKind::notFound:
            return text.notFound;
        case FailureKind::conflict:
            return text.conflict;
        case FailureKind::validation:
            return text.validation;
        case FailureKind::server:
            return text.server;
        case FailureKind::other:
            break;
    }
    // The function returns a reference, so the empty value must outlive the call.
    static const std::optional<QString> none;
    return none;
}

// The 422's non-blank field messages, one per line; none when it has none.
std::optional<QString> fieldMessages(const AppException& error) {
    if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
        const QStringList lines = nonBlankFieldMessages(*validation);
        if (!lines.isEmpty()) {
            return lines.join(u'\n');
        }
    }
    return std::nullopt;
}

// The one table: what each kind says when the action has nothing of its own.
QString tableText(FailureKind kind, const AppException& error, const FailureWords& words) {
    // Network is settled before the generic text is looked at, so that text never hides a
    // connection problem.
    if (kind == FailureKind::network) {
        if (words.network) {
            return *words.network;
        }
        // The exception's own text tells a bad certificate from a missing connection.
        return error.message().isEmpty() ? QString::fromUtf16(app_error_messages::kNetwork) : error.message();
    }
    // Checked before the field messages, so a generic text also replaces those of a 422.
    if (words.generic) {
        return *words.generic;
    }
    if (kind == FailureKind::validation) {
        if (std::optional<QString> lines = fieldMessages(error)) {
            return *lines;
        }
    }
    return error.message().isEmpty() ? QString::fromUtf16(app_error_messages::kUnknown) : error.message();
}

}  // namespace

FailureKind failureKindOf(const AppException& error) {
    switch (error.kind()) {
        case AppErrorKind::network:
            return FailureKind::network;
        case AppErrorKind::forbidden:
            return FailureKind::forbidden;
        case AppErrorKind::notFound:
            return FailureKind::notFound;
        case AppErrorKind::conflict:
            return FailureKind::conflict;
        case AppErrorKind::validation:
            return FailureKind::validation;
        case AppErrorKind::server:
            return FailureKind::server;
        // Both kinds end as `other`, which has no kind text, so the action can word them only by
        // code, `describe` or `other`.
        case AppErrorKind::unauthorized:
        case AppErrorKind::unknown:
            break;
    }
    return FailureKind::other;
}

QString failureMessage(const AppException& error, const FailureText& text, const FailureWords& words) {
    if (const std::optional<QString>& code = error.code()) {
        // The first matching entry wins if a code is listed twice.
        for (const auto& [known, message] : text.codes) {
            if (*code == known) {
                // An entry without text returns the exception's message even when it is empty; the
                // table is not consulted.
                return message.value_or(error.message());
            }
        }
    }
    const FailureKind kind = failureKindOf(error);
    if (text.fieldMessagesFirst && kind == FailureKind::validation) {
        // When every field message is blank, the search goes on with text.validation.
        if (std::optional<QString> lines = fieldMessages(error)) {
            return *lines;
        }
    }
    if (const std::optional<QString>& own = kindText(kind, text)) {
        return *own;
    }
    // A set `describe` is final: its result is returned even when empty, and `other` is not read.
    if (text.describe) {
        return text.describe(error);
    }
    // For a conflict with an unknown code and no conflict text, `other` is returned here before
    // the table's server message.
    if (text.other) {
        return *text.other;
    }
    return tableText(kind, error, words);
}

QString failureMessage(const std::exception_ptr& error, const FailureText& text, const FailureWords& words) {
    // Rethrowing a null exception_ptr is undefined, so null is answered first, as a fault.
    if (!error) {
        return text.fault.value_or(words.fault);
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return failureMessage(e, text, words);
    } catch (...) {  // a fault: the action's fault text, below
    }
    return text.fault.value_or(words.fault);
}

QString unexpectedFailureMessage() {
    return FailureWords{}.fault;
}

}  // namespace tavik
