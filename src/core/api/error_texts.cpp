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
        case FailureKind::other:
            break;
    }
    static const std::optional<QString> none;
    return none;
}

// The one table: what each kind says when the action has nothing of its own.
QString tableText(FailureKind kind, const AppException& error) {
    switch (kind) {
        case FailureKind::network:
            // The exception's own text tells a bad certificate from a missing connection.
            return error.message().isEmpty() ? QString::fromUtf16(app_error_messages::kNetwork)
                                             : error.message();
        case FailureKind::validation:
            if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
                const QStringList lines = nonBlankFieldMessages(*validation);
                if (!lines.isEmpty()) {
                    return lines.join(u'\n');
                }
            }
            break;
        case FailureKind::forbidden:
        case FailureKind::notFound:
        case FailureKind::conflict:
        case FailureKind::other:
            break;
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
        case AppErrorKind::unauthorized:
        case AppErrorKind::server:
        case AppErrorKind::unknown:
            break;
    }
    return FailureKind::other;
}

QString failureMessage(const AppException& error, const FailureText& text) {
    if (const std::optional<QString>& code = error.code()) {
        for (const auto& [known, message] : text.codes) {
            if (*code == known) {
                return message.value_or(error.message());
            }
        }
    }
    const FailureKind kind = failureKindOf(error);
    if (const std::optional<QString>& own = kindText(kind, text)) {
        return *own;
    }
    if (text.describe) {
        return text.describe(error);
    }
    if (text.other) {
        return *text.other;
    }
    return tableText(kind, error);
}

QString failureMessage(const std::exception_ptr& error, const FailureText& text) {
    if (!error) {
        return text.fault.value_or(unexpectedFailureMessage());
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return failureMessage(e, text);
    } catch (...) {
    }
    return text.fault.value_or(unexpectedFailureMessage());
}

QString unexpectedFailureMessage() {
    return QStringLiteral("Une erreur est survenue, réessayez.");
}

QString errorText(const AppException& error, const ErrorTexts& texts) {
    if (const std::optional<QString>& code = error.code()) {
        for (const auto& [known, text] : texts.codes) {
            if (*code == known) {
                return text.value_or(error.message());
            }
        }
    }
    if (texts.validation) {
        if (const auto* validation = dynamic_cast<const ValidationException*>(&error)) {
            const QStringList lines = nonBlankFieldMessages(*validation);
            return lines.isEmpty() ? *texts.validation : lines.join(u'\n');
        }
    }
    if (const std::optional<int> status = error.statusCode()) {
        for (const auto& [known, text] : texts.statuses) {
            if (*status == known) {
                return text;
            }
        }
        if (*status >= 500 && texts.server) {
            return *texts.server;
        }
    }
    return error.message();
}

}  // namespace tavik
