#pragma once

// Decoding of pushed frames and the tolerant readers every handler uses: the server sends the
// same value now as a number, now as a text, now as JSON written in a text. The readers never
// throw: an unexpected shape gives none, false, an empty list or the fallback.
//
//   const qint64 table = WsMessageParser::parseInt(frame["id_table"], 0);
//   const QStringList lines = WsMessageParser::parseStringList(frame["line_ids"]);
//   const std::optional<QDateTime> at = WsMessageParser::parseWsDate(frame["created_at"]);

#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

class WsMessageParser {
  public:
    // A text frame decoded to a JSON object; none (reported under "tavik.ws") when it is not JSON
    // or not an object.
    static std::optional<Json> parseJson(const QString& text);
    // A binary frame: always none.
    static std::optional<Json> parseJson(const QByteArray& binary);
    // An already decoded value: an object unchanged, anything else none.
    static std::optional<Json> parseJson(const Json& value);

    // A text trimmed then decoded when it is JSON (an empty text gives null, other text comes back
    // unchanged); any other value comes back unchanged.
    static Json tryJson(JsonView value);
    // None gives an empty list; a list (or a text holding a JSON list) gives the text form of each
    // item; any other value its trimmed text form as one item, or nothing when that is empty.
    static QStringList parseStringList(JsonView value);
    // A boolean as is; otherwise true for the text forms "true", "1", "yes" (any case, trimmed).
    static bool parseBool(JsonView value);
    // An integer; a real truncated toward zero; a text holding an integer; otherwise none.
    static std::optional<qint64> asInt(JsonView value);
    // As asInt, with `fallback` for anything that does not read.
    static qint64 parseInt(JsonView value, qint64 fallback);
    // An object, or a text holding a JSON object; otherwise none.
    static std::optional<Json> asMapLoose(JsonView value);
    // An integer as milliseconds since the epoch; an ISO 8601 text (local time without a zone,
    // then tried again as UTC); the result in UTC, or none.
    static std::optional<QDateTime> parseWsDate(JsonView value);

    // A value's text form: a text as is, none as an empty text, anything else as compact JSON.
    static QString textForm(JsonView value);
    // The frame's "event" as text; empty when absent.
    static QString eventName(JsonView frame);
};

}  // namespace tavik
