/*
 * Turns a failed request into one exception object. The mapping first looks at how the request
 * failed: timeouts, lost connections, bad certificates and cancellations are settled without
 * reading the body, while a failure with an answer goes on to the choice by status code. That step
 * parses the body once and draws message, code and extra values from it. Both paths hand the
 * exception a shared copy of the failure as its cause.
 */
#include "core/api/error_body.h"

#include <algorithm>

namespace tavik {

namespace {

// The body as JSON, or null when it is empty or not JSON.
Json parseBody(const QByteArray& body) {
    if (body.trimmed().isEmpty()) {
        // A blank body and one that fails to parse end the same way, so the status alone still
        // picks the exception.
        return {};
    }
    try {
        return Json::parse(body);
    } catch (const JsonParseError&) {
        return {};
    }
}

std::unique_ptr<AppException> byStatus(const HttpFailure& failure, std::shared_ptr<const HttpFailure> cause) {
    const Json body = parseBody(failure.body);
    ErrorParts parts = extractErrorParts(body);
    // Only code and extra are moved out here; parts.message stays intact for the cases below.
    AppErrorDetails details{std::move(parts.code), std::move(cause), std::move(parts.extra)};
    const std::optional<int> status = failure.statusCode;
    // The 0 only steers a missing status to the default case; the exception there receives
    // `status` itself, so it still sees none.
    switch (status.value_or(0)) {
        case 401:
            return std::make_unique<UnauthorizedException>(std::move(parts.message), std::move(details));
        case 403:
            return std::make_unique<ForbiddenException>(std::move(parts.message), std::move(details));
        case 404:
            return std::make_unique<NotFoundException>(std::move(parts.message), std::move(details));
        case 409:
            return std::make_unique<ConflictException>(std::move(parts.message), std::move(details));
        case 422:
            // The server's wording is never shown for a 422: the form shows the fields.
            return std::make_unique<ValidationException>(parseValidation(
                body, std::move(details.cause), std::move(details.code), std::move(details.extra)));
        // Other statuses from 500 up, such as 501, take the default case.
        case 500:
        case 502:
        case 503:
        case 504:
            return std::make_unique<ServerException>(std::move(parts.message), status, std::move(details));
        default:
            return std::make_unique<UnknownException>(std::move(parts.message), status, std::move(details));
    }
}

}  // namespace

std::optional<QString> errorText(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isString()) {
        return value.toString();
    }
    return QString::fromUtf8(value.toBytes());
}

std::optional<Json> errorExtra(JsonView object, std::initializer_list<std::string_view> excluded) {
    if (!object.isObject()) {
        return std::nullopt;
    }
    // With the default exclusions, {"detail": "x", "code": "c", "retry": 3} leaves {"retry": 3}.
    Json extra = Json::object();
    for (qsizetype i = 0; i < object.size(); ++i) {
        const std::string_view key = object.keyUtf8At(i);
        if (std::find(excluded.begin(), excluded.end(), key) == excluded.end()) {
            extra.set(key, object.valueAt(i).toJson());
        }
    }
    // An empty object becomes none, so a present extra always holds at least one member.
    if (extra.size() == 0) {
        return std::nullopt;
    }
    return extra;
}

ErrorParts extractErrorParts(JsonView body) {
    if (!body.isObject()) {
        return {};
    }
    const JsonView detail = body["detail"];
    if (detail.isString()) {
        // The code goes through errorText, so a numeric 42 is kept as "42".
        return {detail.toString(), errorText(body["code"]), errorExtra(body)};
    }
    if (detail.isObject()) {
        // Extra values come from inside detail only: {"detail": {"code": "full", "left": 0}, "id":
        // 7} gives {"left": 0} and drops id.
        return {errorText(detail["message"]), errorText(detail["code"]),
                errorExtra(detail, {"code", "message"})};
    }
    return {};
}

ValidationException parseValidation(JsonView body, std::shared_ptr<const HttpFailure> cause,
                                    std::optional<QString> code, std::optional<Json> extra) {
    FieldErrors fieldErrors;
    // An empty "detail" array still wins over "errors"; any other type of detail, or none, falls
    // back.
    const JsonView list = body["detail"].isArray() ? body["detail"] : body["errors"];
    // Objects have a size too, so isArray() keeps an object under "errors" from being walked by
    // index.
    for (qsizetype i = 0; i < list.size() && list.isArray(); ++i) {
        const JsonView element = list.at(i);
        if (!element.isObject()) {
            continue;
        }
        const JsonView loc = element["loc"];
        const std::optional<QString> msg = errorText(element["msg"]);
        // An element without a usable location or message is skipped alone; the rest of the list
        // still counts.
        if (!loc.isArray() || loc.size() == 0 || !msg) {
            continue;
        }
        // ["body", "lines", 0, "qty"] gives "qty", and a last element of null gives the text
        // "null".
        const QString field = errorText(loc.at(loc.size() - 1)).value_or(QStringLiteral("null"));
        // The linear search keeps fields in order of first appearance. Locations that differ only
        // before their last element share one entry.
        auto it = std::find_if(fieldErrors.begin(), fieldErrors.end(),
                               [&](const auto& entry) { return entry.first == field; });
        if (it == fieldErrors.end()) {
            fieldErrors.append({field, QStringList{*msg}});
        } else {
            it->second.append(*msg);
        }
    }
    return ValidationException(std::move(fieldErrors), std::nullopt,
                               AppErrorDetails{std::move(code), std::move(cause), std::move(extra)});
}

std::unique_ptr<AppException> mapToAppException(const HttpFailure& failure) {
    // The failure is copied, so the exception can outlive the caller's object.
    auto cause = std::make_shared<const HttpFailure>(failure);
    switch (failure.kind) {
        case HttpFailureKind::connectionTimeout:
        case HttpFailureKind::sendTimeout:
        case HttpFailureKind::receiveTimeout:
        case HttpFailureKind::connectionError:
            return std::make_unique<NetworkException>(std::nullopt,
                                                      AppErrorDetails{{}, std::move(cause), {}});
        case HttpFailureKind::badCertificate:
            return std::make_unique<NetworkException>(QString::fromUtf16(app_error_messages::kBadCertificate),
                                                      AppErrorDetails{{}, std::move(cause), {}});
        case HttpFailureKind::cancelled:
            return std::make_unique<UnknownException>(QString::fromUtf16(app_error_messages::kCancelled),
                                                      std::nullopt,
                                                      AppErrorDetails{{}, std::move(cause), {}});
        case HttpFailureKind::unknown:
            // Without a response there is no status to choose by; with one, this kind is treated
            // like badResponse.
            if (!failure.hasResponse()) {
                return std::make_unique<NetworkException>(std::nullopt,
                                                          AppErrorDetails{{}, std::move(cause), {}});
            }
            break;
        case HttpFailureKind::badResponse:
            break;
    }
    return byStatus(failure, std::move(cause));
}

void throwAppException(const HttpFailure& failure) {
    // raise() must not return, because this function is declared [[noreturn]].
    mapToAppException(failure)->raise();
}

}  // namespace tavik
