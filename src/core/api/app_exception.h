#pragma once

// Every failed request reaches its caller as one AppException kind; API classes and notifiers also
// raise the kinds themselves for refusals decided on the client. Catch by kind:
//
//   try { ... } catch (const ConflictException& e) { ... } catch (const AppException& e) { ... }

#include "core/utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tavik {

// How a request failed, as the HTTP client saw it.
enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    cancelled,        // cancelled by its caller
    connectionError,  // no connection (refused, host not found, dropped)
    badResponse,      // an answer came with an error status
    unknown,          // anything else; with or without an answer
};

// The failure record the HTTP client hands to the error mapping; kept as the exception's cause.
struct HttpFailure {
    HttpFailureKind kind = HttpFailureKind::unknown;
    // Set when an answer came.
    std::optional<int> statusCode{};
    QByteArray body{};
    QList<QPair<QByteArray, QByteArray>> headers{};
    QString method{};
    // The request's path, without its query (which may hold secrets).
    QString path{};
    // The client's own description of the failure, for logs.
    QString description{};

    bool hasResponse() const { return statusCode.has_value(); }
    // First header of that name (case-insensitive), or an empty array.
    QByteArray header(QByteArrayView name) const;
};

enum class AppErrorKind { unauthorized, forbidden, notFound, conflict, validation, server, network, unknown };

// What every kind takes besides its message: the server's error code, the failure that produced
// the exception and the other keys of the server's error object.
struct AppErrorDetails {
    std::optional<QString> code = std::nullopt;
    std::shared_ptr<const HttpFailure> cause = nullptr;
    std::optional<Json> extra = std::nullopt;
};

class AppException : public std::exception {
  public:
    AppErrorKind kind() const { return kind_; }
    // The French message for the user.
    const QString& message() const { return message_; }
    // The HTTP status; none when no answer came or when raised on the client without one.
    std::optional<int> statusCode() const { return statusCode_; }
    // The server's error code (UPPER_SNAKE), e.g. "PASSWORD_CHANGE_REQUIRED".
    const std::optional<QString>& code() const { return details_.code; }
    const HttpFailure* cause() const { return details_.cause.get(); }
    // The other keys of the server's error object (a JSON object), or none.
    const std::optional<Json>& extra() const { return details_.extra; }

    // "AppException(409): Conflit avec l'état actuel des données." ("null" without a status).
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }
    // The class name of the kind, e.g. "ConflictException".
    const char* kindName() const;

    // Throws a copy of this exception as its own kind.
    [[noreturn]] void raise() const;
    // This exception as its own kind, e.g. to hand it to a coroutine's caller.
    virtual std::exception_ptr exceptionPtr() const = 0;
    virtual std::unique_ptr<AppException> clone() const = 0;

  protected:
    AppException(AppErrorKind kind, QString message, std::optional<int> statusCode, AppErrorDetails details);

  private:
    AppErrorKind kind_;
    QString message_;
    std::optional<int> statusCode_;
    AppErrorDetails details_;
    std::string what_;
};

namespace app_error_messages {
inline const char16_t kUnauthorized[] = u"Session expirée, veuillez vous reconnecter.";
inline const char16_t kForbidden[] = u"Vous n'avez pas les droits pour cette action.";
inline const char16_t kNotFound[] = u"Ressource introuvable.";
inline const char16_t kConflict[] = u"Conflit avec l'état actuel des données.";
inline const char16_t kValidation[] = u"Données invalides, veuillez vérifier votre saisie.";
inline const char16_t kServer[] = u"Une erreur serveur est survenue. Réessayez dans un moment.";
inline const char16_t kNetwork[] = u"Connexion impossible. Vérifiez votre réseau et réessayez.";
inline const char16_t kBadCertificate[] = u"Certificat serveur invalide.";
inline const char16_t kUnknown[] = u"Une erreur inattendue est survenue.";
inline const char16_t kCancelled[] = u"Requête annulée.";
}  // namespace app_error_messages

// Gives each kind its exceptionPtr() and clone().
template <typename Derived>
class AppExceptionOf : public AppException {
  public:
    std::exception_ptr exceptionPtr() const override {
        return std::make_exception_ptr(static_cast<const Derived&>(*this));
    }
    std::unique_ptr<AppException> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

  protected:
    using AppException::AppException;
};

// A message left out (nullopt) gives the kind's French default; an empty one stays empty.
class UnauthorizedException final : public AppExceptionOf<UnauthorizedException> {
  public:
    explicit UnauthorizedException(std::optional<QString> message = {}, AppErrorDetails details = {});
};

class ForbiddenException final : public AppExceptionOf<ForbiddenException> {
  public:
    explicit ForbiddenException(std::optional<QString> message = {}, AppErrorDetails details = {});
};

class NotFoundException final : public AppExceptionOf<NotFoundException> {
  public:
    explicit NotFoundException(std::optional<QString> message = {}, AppErrorDetails details = {});
};

class ConflictException final : public AppExceptionOf<ConflictException> {
  public:
    explicit ConflictException(std::optional<QString> message = {}, AppErrorDetails details = {});
};

// Field name to its messages, fields and messages in the order the server gave them.
using FieldErrors = QList<QPair<QString, QStringList>>;

class ValidationException final : public AppExceptionOf<ValidationException> {
  public:
    explicit ValidationException(FieldErrors fieldErrors = {}, std::optional<QString> message = {},
                                 AppErrorDetails details = {});
    const FieldErrors& fieldErrors() const { return fieldErrors_; }
    // The messages of one field, empty when it has none.
    QStringList messagesFor(const QString& field) const;

  private:
    FieldErrors fieldErrors_;
};

class ServerException final : public AppExceptionOf<ServerException> {
  public:
    explicit ServerException(std::optional<QString> message = {}, std::optional<int> statusCode = {},
                             AppErrorDetails details = {});
};

// No usable answer. The default is the connection message; a bad certificate has its own.
class NetworkException final : public AppExceptionOf<NetworkException> {
  public:
    explicit NetworkException(std::optional<QString> message = {}, AppErrorDetails details = {});
};

class UnknownException final : public AppExceptionOf<UnknownException> {
  public:
    explicit UnknownException(std::optional<QString> message = {}, std::optional<int> statusCode = {},
                              AppErrorDetails details = {});
};

}  // namespace tavik
