#pragma once

// The quick reader behind Json::parse: reads well-formed JSON straight into the library's tree,
// with each object's and array's storage allocated once, at its final size. It reads only what the
// library reads to the same tree (the same values, number kinds and key order), and gives up on
// anything else: a syntax error, invalid UTF-8, a number a double cannot hold, a key repeated in
// an object, nesting deeper than `maxDepth`, a byte order mark. Json::parse then hands the text to
// the library, whose result or error stands. Seen only by json.cpp and its own source.

#include <nlohmann/json.hpp>

#include "core/utils/json_parse_paths.h"

#include <QByteArrayView>

#include <vector>

namespace tavik {

// True with `out` set when the text is one JSON document the reader took whole.
bool readJsonQuickly(QByteArrayView text, int maxDepth, nlohmann::ordered_json& out);

// True when readJsonQuickly would take the text whole and none of its keys is written with an
// escape; nothing is built. Pushed frames are checked so, then read only where needed. With
// `marks`, every value nested at most `markedDepth` levels deep is marked there, in text order.
bool checkJsonQuickly(QByteArrayView text, int maxDepth, std::vector<JsonPartMark>* marks = nullptr,
                      int markedDepth = -1);

}  // namespace tavik
