/*
 * Builds the log text of a failed request once, at construction, so what() can return it without
 * allocating.
 */
#include "core/api/http_error.h"

namespace tavik {

HttpError::HttpError(ApiRequest request, HttpFailure failure)
    : request_(std::move(request)), failure_(std::move(failure)) {
    // Reads the members, since the parameters have been moved from. A 404 reads like "HTTP GET
    // /items: badResponse (404)"; without a status the brackets are left out.
    what_ = "HTTP " + failure_.method.toStdString() + ' ' + failure_.path.toStdString() + ": " +
            httpFailureKindName(failure_.kind);
    if (failure_.statusCode) {
        what_ += " (" + std::to_string(*failure_.statusCode) + ')';
    }
}

const char* httpFailureKindName(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::connectionTimeout:
            return "connectionTimeout";
        case HttpFailureKind::sendTimeout:
            return "sendTimeout";
        case HttpFailureKind::receiveTimeout:
            return "receiveTimeout";
        case HttpFailureKind::badCertificate:
            return "badCertificate";
        case HttpFailureKind::cancelled:
            return "cancelled";
        case HttpFailureKind::connectionError:
            return "connectionError";
        case HttpFailureKind::badResponse:
            return "badResponse";
        case HttpFailureKind::unknown:
            // Shares the final return, which also covers a value outside the enumerators.
            break;
    }
    return "unknown";
}

}  // namespace tavik
