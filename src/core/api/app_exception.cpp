/*
 * Builds the exceptions that failed requests end in, and turns them back into something that can
 * be thrown or printed. Each final class fixes its kind, and some also their status, then hands
 * message, status and details down to the AppException constructor, which stores them and renders
 * the what() text once. raise() goes back through the derived class's exceptionPtr(), so a handler
 * for the concrete kind still matches.
 */
#include "core/api/app_exception.h"

namespace tavik {

namespace {

// `message` is taken by value so that its text can be moved out. The fallback must end in a null
// character, because fromUtf16() is given no length.
QString orDefault(std::optional<QString> message, const char16_t* fallback) {
    return message ? std::move(*message) : QString::fromUtf16(fallback);
}

}  // namespace

QByteArray HttpFailure::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// what_ is rendered by toString(), which reads statusCode_ and message_. Members are initialised
// in declaration order, so what_ has to stay declared after both. Keeping the text also lets
// what() return a pointer that lives as long as the exception.
AppException::AppException(AppErrorKind kind, QString message, std::optional<int> statusCode,
                           AppErrorDetails details)
    : kind_(kind),
      message_(std::move(message)),
      statusCode_(statusCode),
      details_(std::move(details)),
      what_(toString().toStdString()) {}

// exceptionPtr() is virtual and copies the concrete object, so a conflict held as an AppException
// reference is caught as ConflictException.
void AppException::raise() const {
    std::rethrow_exception(exceptionPtr());
}

QString AppException::toString() const {
    const QString status = statusCode_ ? QString::number(*statusCode_) : QStringLiteral("null");
    return QStringLiteral("AppException(") + status + QStringLiteral("): ") + message_;
}

const char* AppException::kindName() const {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind added without a name.
    switch (kind_) {
        case AppErrorKind::unauthorized:
            return "UnauthorizedException";
        case AppErrorKind::forbidden:
            return "ForbiddenException";
        case AppErrorKind::notFound:
            return "NotFoundException";
        case AppErrorKind::conflict:
            return "ConflictException";
        case AppErrorKind::validation:
            return "ValidationException";
        case AppErrorKind::server:
            return "ServerException";
        case AppErrorKind::network:
            return "NetworkException";
        case AppErrorKind::unknown:
            break;
    }
    return "UnknownException";
}

UnauthorizedException::UnauthorizedException(std::optional<QString> message, AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::unauthorized,
                     orDefault(std::move(message), app_error_messages::kUnauthorized), 401,
                     std::move(details)) {}

ForbiddenException::ForbiddenException(std::optional<QString> message, AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::forbidden, orDefault(std::move(message), app_error_messages::kForbidden),
                     403, std::move(details)) {}

NotFoundException::NotFoundException(std::optional<QString> message, AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::notFound, orDefault(std::move(message), app_error_messages::kNotFound),
                     404, std::move(details)) {}

ConflictException::ConflictException(std::optional<QString> message, AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::conflict, orDefault(std::move(message), app_error_messages::kConflict),
                     409, std::move(details)) {}

ValidationException::ValidationException(FieldErrors fieldErrors, std::optional<QString> message,
                                         AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::validation, orDefault(std::move(message), app_error_messages::kValidation),
                     422, std::move(details)),
      fieldErrors_(std::move(fieldErrors)) {}

// Names are compared exactly, case included. If a field is listed twice, the first entry's
// messages are the ones returned.
QStringList ValidationException::messagesFor(const QString& field) const {
    for (const auto& [name, messages] : fieldErrors_) {
        if (name == field) {
            return messages;
        }
    }
    return {};
}

// The status comes from the caller here, since a server failure may be 500, 502 or 503.
ServerException::ServerException(std::optional<QString> message, std::optional<int> statusCode,
                                 AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::server, orDefault(std::move(message), app_error_messages::kServer),
                     statusCode, std::move(details)) {}

NetworkException::NetworkException(std::optional<QString> message, AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::network, orDefault(std::move(message), app_error_messages::kNetwork),
                     std::nullopt, std::move(details)) {}

UnknownException::UnknownException(std::optional<QString> message, std::optional<int> statusCode,
                                   AppErrorDetails details)
    : AppExceptionOf(AppErrorKind::unknown, orDefault(std::move(message), app_error_messages::kUnknown),
                     statusCode, std::move(details)) {}

}  // namespace tavik
