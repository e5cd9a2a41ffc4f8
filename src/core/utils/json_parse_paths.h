#pragma once

// The two readers behind Json::parse, named apart so that the tests can hold the quick one to the
// library's results and errors (Json::parse tries the quick one, then the library).

#include "core/utils/json.h"

#include <QByteArrayView>

#include <cstddef>
#include <optional>
#include <vector>

namespace tavik {

// Where a value lies in a checked text (byte offsets, its end just past it), how deep (0: the
// document), and the key naming it in its object (-1 in an array or at the top).
struct JsonPartMark {
    std::ptrdiff_t begin = 0;
    std::ptrdiff_t end = 0;
    int depth = 0;
    std::ptrdiff_t keyBegin = -1;
    std::ptrdiff_t keyEnd = -1;
};

}  // namespace tavik

namespace tavik::json_parse_paths {

// The library's reader alone: the tree, or its JsonParseError.
Json library(QByteArrayView utf8);
// The quick reader alone: the tree, or none for whatever it leaves to the library.
std::optional<Json> quick(QByteArrayView utf8);
// Whether the quick reader takes the text whole with no key written with an escape, nothing built;
// with `marks`, those of the values nested at most `markedDepth` levels deep (see JsonPartMark).
bool quickCheck(QByteArrayView utf8, std::vector<JsonPartMark>* marks = nullptr, int markedDepth = -1);

}  // namespace tavik::json_parse_paths
