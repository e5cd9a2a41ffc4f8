#pragma once

// How the API classes read an answer into records. A body that does not fit fails with
// JsonReadError (a format error), which reaches the caller unchanged.

#include "core/api/api_response.h"
#include "core/utils/json_reader.h"

#include <QList>

#include <optional>

namespace tavik::answers {

// The record of an answer, or none when it has no body (or a JSON null); any other body than an
// object fails.
template <class T>
std::optional<T> optionalRecord(const ApiResponse& answer) {
    if (answer.data.isNull()) {
        return std::nullopt;
    }
    return T::fromJson(answer.data);
}

// The record of an answer that must have one: no body fails like a malformed one.
template <class T>
T record(const ApiResponse& answer) {
    std::optional<T> found = optionalRecord<T>(answer);
    if (!found) {
        throw JsonReadError({}, "expected an object, got an empty answer");
    }
    return std::move(*found);
}

// A list of records; the answer must be an array of objects.
template <class T>
QList<T> list(const ApiResponse& answer) {
    return json::readList(answer.data, &T::fromJson);
}

// The same, no body reading as an empty list.
template <class T>
QList<T> listOrEmpty(const ApiResponse& answer) {
    if (answer.data.isNull()) {
        return {};
    }
    return list<T>(answer);
}

}  // namespace tavik::answers
