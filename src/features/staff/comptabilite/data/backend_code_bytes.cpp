/*
 * Recovers the server's error code from a failed answer's raw body and rebuilds the exception
 * around it. enrichWithBackendCode decides whether the body needs reading and decodeBackendCode
 * reads it strictly. Any doubt there ends in no code, and the caller then gets a clone of the
 * failure it passed in.
 */
#include "features/staff/comptabilite/data/backend_code_bytes.h"

#include "core/api/app_exception.h"
#include "core/utils/json.h"

#include <QStringDecoder>

namespace tavik::comptabilite {

std::optional<QString> decodeBackendCode(const HttpFailure* cause) {
    if (cause == nullptr || !cause->hasResponse() || cause->body.isEmpty()) {
        return std::nullopt;
    }
    // Stateless makes a character cut off at the end of the body count as an error instead of
    // being held for a next call. The result has to land in a QString before hasError is asked,
    // because the decoder runs only on that conversion.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texte = utf8(cause->body);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    try {
        const Json corps = Json::parse(texte);
        if (!corps.isObject()) {
            return std::nullopt;
        }
        const JsonView detail = corps["detail"];
        if (!detail.isObject()) {
            return std::nullopt;
        }
        const JsonView code = detail["code"];
        if (code.isMissing() || code.isNull()) {
            return std::nullopt;
        }
        return code.isString() ? code.toString() : QString::fromUtf8(code.toBytes());
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::unique_ptr<AppException> enrichWithBackendCode(const AppException& e) {
    if (e.code() || e.kind() == AppErrorKind::unauthorized || e.kind() == AppErrorKind::network) {
        return e.clone();
    }
    const std::optional<QString> code = decodeBackendCode(e.cause());
    if (!code) {
        return e.clone();
    }
    // The cause is copied into a new shared object, so the rebuilt exception stays valid after e
    // and its handler are gone.
    AppErrorDetails details{.code = code,
                            .cause = e.cause() ? std::make_shared<const HttpFailure>(*e.cause()) : nullptr,
                            .extra = e.extra()};
    switch (e.kind()) {
        case AppErrorKind::forbidden:
            return std::make_unique<ForbiddenException>(e.message(), std::move(details));
        case AppErrorKind::notFound:
            return std::make_unique<NotFoundException>(e.message(), std::move(details));
        case AppErrorKind::conflict:
            return std::make_unique<ConflictException>(e.message(), std::move(details));
        case AppErrorKind::validation:
            // The cast holds only as long as the validation kind is carried by ValidationException
            // alone; the field errors would otherwise be read from the wrong type.
            return std::make_unique<ValidationException>(
                static_cast<const ValidationException&>(e).fieldErrors(), e.message(), std::move(details));
        case AppErrorKind::server:
            return std::make_unique<ServerException>(e.message(), e.statusCode(), std::move(details));
        default:
            return std::make_unique<UnknownException>(e.message(), e.statusCode(), std::move(details));
    }
}

}  // namespace tavik::comptabilite
