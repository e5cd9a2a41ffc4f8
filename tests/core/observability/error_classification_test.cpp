/*
 * Checks how a caught exception is sorted into expected, unexpected or neutral and which short
 * label it gets. A table pairs exception pointers with the nature and label wanted, and one loop
 * passes them through classifyError. Two helpers build the inputs that take several steps, a
 * client failure and a cancelled request. A second test fixes the text forms of the results.
 */
#include "core/observability/error_classification.h"

#include "core/api/app_exception.h"
#include "core/api/http_error.h"
#include "core/utils/json.h"
#include "platform/storage/storage_exception.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

namespace tavik {
namespace {

// Builds a client error around an empty request. With mapped left null the label comes from the
// failure itself, as in HttpError(404); with an exception set, the classification follows that
// one, so a 409 mapped to a conflict is labelled ConflictException and not HttpError(409).
HttpError httpError(HttpFailureKind kind, std::optional<int> status = std::nullopt,
                    std::shared_ptr<const AppException> mapped = nullptr) {
    // statusCode stays empty when no status is passed, which the rows labelled "HttpError(?)" and
    // "HttpError(receiveTimeout)" rely on.
    HttpFailure failure;
    failure.kind = kind;
    failure.statusCode = status;
    HttpError error(ApiRequest{}, failure);
    error.setAppException(std::move(mapped));
    return error;
}

// Details whose sole content is the underlying failure, with neither code nor extra data. The
// cancellation is therefore visible only through that failure's kind.
AppErrorDetails cancelledCause() {
    auto failure = std::make_shared<HttpFailure>();
    failure->kind = HttpFailureKind::cancelled;
    return AppErrorDetails{std::nullopt, failure, std::nullopt};
}

// Many inputs fit more than one rule, so the order of the rules decides. An UnknownException
// without a status is unexpected, yet the first row has no status either and is expected, because
// its cancelled cause is looked at before the status.
TEST(ErrorClassificationTest, ClassifiesByRuleOrder) {
    // A row of the table. name serves the failure trace alone; kind is the exact label, in UTF-8.
    struct Case {
        const char* name;
        std::exception_ptr error;
        ErrorNature nature;
        const char* kind;
    };
    // Takes the exception by value under its concrete type, so the pointer holds the full derived
    // object and not a slice of a base class.
    const auto e = [](auto error) { return std::make_exception_ptr(error); };
    // Specific types must be recognised before their bases: out_of_range and invalid_argument are
    // also logic_error, and system_error is also runtime_error. For a system_error the code
    // matters too: timed_out is expected, permission_denied neutral. Statuses below 500 in the
    // rows are expected and those from 500 up unexpected, with 501 treated like 502. Without a
    // status the exception type decides: ServerException is unexpected, a client answer expected.
    // The last row is a null pointer, which must be handled without rethrowing it, since
    // rethrowing null is undefined behaviour.
    const Case cases[] = {
        {"cancelled request", e(UnknownException(std::nullopt, std::nullopt, cancelledCause())),
         ErrorNature::expected, "UnknownException(annulée)"},
        {"unknown 418", e(UnknownException(std::nullopt, 418)), ErrorNature::expected,
         "UnknownException(418)"},
        {"unknown 400", e(UnknownException(std::nullopt, 400)), ErrorNature::expected,
         "UnknownException(400)"},
        {"unknown 502", e(UnknownException(std::nullopt, 502)), ErrorNature::unexpected,
         "UnknownException(502)"},
        {"unknown 501", e(UnknownException(std::nullopt, 501)), ErrorNature::unexpected,
         "UnknownException(501)"},
        {"unknown without status", e(UnknownException()), ErrorNature::unexpected,
         "UnknownException(sans statut)"},
        {"server without status", e(ServerException()), ErrorNature::unexpected, "ServerException(5xx)"},
        {"server 503", e(ServerException(std::nullopt, 503)), ErrorNature::unexpected,
         "ServerException(503)"},
        {"validation", e(ValidationException()), ErrorNature::expected, "ValidationException"},
        {"conflict", e(ConflictException()), ErrorNature::expected, "ConflictException"},
        {"not found", e(NotFoundException()), ErrorNature::expected, "NotFoundException"},
        {"forbidden", e(ForbiddenException()), ErrorNature::expected, "ForbiddenException"},
        {"unauthorized", e(UnauthorizedException()), ErrorNature::expected, "UnauthorizedException"},
        {"network", e(NetworkException()), ErrorNature::expected, "NetworkException"},
        {"client failure mapped to a conflict",
         e(httpError(HttpFailureKind::badResponse, 409, std::make_shared<ConflictException>())),
         ErrorNature::expected, "ConflictException"},
        {"client failure mapped to a server error",
         e(httpError(HttpFailureKind::badResponse, 500,
                     std::make_shared<ServerException>(std::nullopt, 500))),
         ErrorNature::unexpected, "ServerException(500)"},
        {"client answer 404", e(httpError(HttpFailureKind::badResponse, 404)), ErrorNature::expected,
         "HttpError(404)"},
        {"client answer without status", e(httpError(HttpFailureKind::badResponse)), ErrorNature::expected,
         "HttpError(?)"},
        {"client answer 503", e(httpError(HttpFailureKind::badResponse, 503)), ErrorNature::unexpected,
         "HttpError(503)"},
        {"client time-out", e(httpError(HttpFailureKind::receiveTimeout)), ErrorNature::expected,
         "HttpError(receiveTimeout)"},
        {"client connection error", e(httpError(HttpFailureKind::connectionError)), ErrorNature::expected,
         "HttpError(connectionError)"},
        {"record reader", e(JsonReadError("items[0].id", "expected a string")), ErrorNature::unexpected,
         "JsonReadError"},
        {"parse", e(JsonParseError(3, "bad")), ErrorNature::unexpected, "FormatException"},
        {"cast", e(std::bad_any_cast()), ErrorNature::unexpected, "TypeError"},
        {"empty function", e(std::bad_function_call()), ErrorNature::unexpected, "NoSuchMethodError"},
        {"empty optional", e(std::bad_optional_access()), ErrorNature::unexpected, "StateError"},
        {"invalid argument", e(std::invalid_argument("x")), ErrorNature::unexpected, "ArgumentError"},
        {"out of range", e(std::out_of_range("x")), ErrorNature::unexpected, "RangeError"},
        {"out of memory", e(std::bad_alloc()), ErrorNature::unexpected, "OutOfMemoryError"},
        {"other program error", e(std::logic_error("x")), ErrorNature::unexpected, "Error"},
        {"time-out", e(TimeoutException("x")), ErrorNature::expected, "TimeoutException"},
        {"system time-out", e(std::system_error(std::make_error_code(std::errc::timed_out))),
         ErrorNature::expected, "TimeoutException"},
        {"system call", e(std::system_error(std::make_error_code(std::errc::permission_denied))),
         ErrorNature::neutral, "PlatformException"},
        {"keyring", e(StorageException("locked")), ErrorNature::neutral, "PlatformException"},
        {"other exception", e(std::runtime_error("x")), ErrorNature::neutral, "Exception"},
        {"thrown int", e(42), ErrorNature::neutral, "Object"},
        {"nothing", nullptr, ErrorNature::neutral, "Object"},
    };
    // The checks in the loop are EXPECT, so a row that fails does not hide the ones after it.
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, which would otherwise give the same line for
        // the whole table.
        SCOPED_TRACE(c.name);
        const ErrorClassification got = classifyError(c.error);
        EXPECT_EQ(got.nature, c.nature);
        // The label contains an accent in "annulée", so the bytes are decoded explicitly as UTF-8.
        EXPECT_EQ(got.kind, QString::fromUtf8(c.kind));
    }
}

// The nature alone prints with its type name in front, but inside the classification it prints
// bare, as "unexpected".
TEST(ErrorClassificationTest, TextForms) {
    EXPECT_EQ(toString(ErrorNature::expected), "ErrorNature.expected");
    EXPECT_EQ(toString(ErrorNature::unexpected), "ErrorNature.unexpected");
    const ErrorClassification c{ErrorNature::unexpected, QStringLiteral("ServerException(502)")};
    EXPECT_EQ(c.toString(), "ErrorClassification(unexpected, ServerException(502))");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma in the initialiser would split the macro argument.
    EXPECT_EQ(c, (ErrorClassification{ErrorNature::unexpected, QStringLiteral("ServerException(502)")}));
}

}  // namespace
}  // namespace tavik
