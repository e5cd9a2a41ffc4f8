#pragma once

// The two readers behind Json::parse, named apart so that the tests can hold the quick one to the
// library's results and errors (Json::parse tries the quick one, then the library).

#include "core/utils/json.h"

#include <QByteArrayView>

#include <optional>

namespace tavik::json_parse_paths {

// The library's reader alone: the tree, or its JsonParseError.
Json library(QByteArrayView utf8);
// The quick reader alone: the tree, or none for whatever it leaves to the library.
std::optional<Json> quick(QByteArrayView utf8);

}  // namespace tavik::json_parse_paths
