#pragma once

// From a failed request to its AppException kind. The HTTP client fills an HttpFailure (failure
// kind, status, body bytes, headers) and throws what mapToAppException builds:
//
//   throwAppException(failure);   // or: mapToAppException(failure)->raise();

#include "core/api/app_exception.h"
#include "core/utils/json.h"

#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

namespace tavik {

// What the server's error body says.
struct ErrorParts {
    std::optional<QString> message;
    std::optional<QString> code;
    std::optional<Json> extra;
};

// Reads an error body: a "detail" text with a top-level "code" (the rest of the body is the
// extra map), or a "detail" object with its "code" and "message" (the rest of that object is the
// extra map). Anything else says nothing; a top-level "message" is never read.
ErrorParts extractErrorParts(JsonView body);

// Every member of `object` whose key is not in `excluded`, in the object's order; none when none
// is left or `object` is not an object.
std::optional<Json> errorExtra(JsonView object, std::initializer_list<std::string_view> excluded = {
                                                    "detail", "code", "errors"});

// The ValidationException of a 422 answer: the "detail" list (or else "errors") of {"loc", "msg"}
// elements grouped by the last element of "loc", in the server's order.
ValidationException parseValidation(JsonView body, std::shared_ptr<const HttpFailure> cause,
                                    std::optional<QString> code, std::optional<Json> extra);

// The exception of one failed request; it keeps the failure as its cause.
std::unique_ptr<AppException> mapToAppException(const HttpFailure& failure);
[[noreturn]] void throwAppException(const HttpFailure& failure);

// A JSON value in text form, as error codes and messages are read: a string as it is, null as
// none, anything else as its JSON text (42 gives "42").
std::optional<QString> errorText(JsonView value);

}  // namespace tavik
