/*
 * Reads loosely typed JSON values into Qt and C++ types, including values sent as text. tryJson
 * decodes text that may hold JSON and textForm turns a value into text; the list, object and flag
 * readers build on these two. Input that cannot be read gives nullopt, an empty result, false or
 * the caller's fallback, depending on the reader. Of the parseJson overloads, the one for text is
 * the one that reports what it refuses.
 */
#include "core/ws/ws_message_parser.h"

#include "core/utils/json_reader.h"
#include "core/utils/ws_date_text.h"
#include "core/ws/ws_report.h"

#include <cmath>
#include <limits>

namespace tavik {
namespace {

std::optional<qint64> truncated(double value) {
    // The bound is 2^63, one more than the largest qint64, hence ">=" above, while -2^63 itself
    // still fits, hence "<" below. Casting a value outside this range, or a NaN, would be
    // undefined behaviour.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) {
        return std::nullopt;
    }
    // Rounds toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<qint64>(std::trunc(value));
}

std::optional<qint64> numberToInt(JsonView value) {
    // Integers do not pass through double, which is inexact above 2^53: 9007199254740993 would
    // come back as 9007199254740992. One too large for 64 bits gives nothing.
    if (value.isInteger()) {
        try {
            return value.toInt64();
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
    return truncated(value.toDouble());
}

std::optional<qint64> textToInt(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return json::parseInteger(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

std::optional<Json> WsMessageParser::parseJson(const QString& text) {
    try {
        Json value = Json::parse(text);
        if (value.isObject()) {
            return value;
        }
        reportWsFailure(
            QStringLiteral("WsMessageParser.parseJson: payload illisible ignoré"),
            QStringLiteral("not an object but ") + QString::fromLatin1(JsonView::typeName(value.type())));
    } catch (const JsonError&) {
        reportWsError(QStringLiteral("WsMessageParser.parseJson: payload illisible ignoré"),
                      std::current_exception());
    }
    return std::nullopt;
}

std::optional<Json> WsMessageParser::parseJson(const QByteArray&) {
    return std::nullopt;
}

std::optional<Json> WsMessageParser::parseJson(const Json& value) {
    return value.isObject() ? std::optional<Json>(value) : std::nullopt;
}

// Text that is not JSON comes back unchanged, outer spaces included, and blank text becomes null.
// The text "12" gives the number 12, while " abc " stays " abc ".
Json WsMessageParser::tryJson(JsonView value) {
    if (!value.isString()) {
        return value.toJson();
    }
    const QString text = value.toString();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return Json();
    }
    try {
        return Json::parse(trimmed);
    } catch (const JsonError&) {
        return Json(text);
    }
}

// Takes a list, a text holding a JSON list, or a single value: the text ["a","b"] gives two
// entries, the text kitchen gives one, and blank text gives none.
QStringList WsMessageParser::parseStringList(JsonView value) {
    if (value.isAbsent()) {
        return {};
    }
    const auto items = [](JsonView list) {
        QStringList result;
        for (qsizetype i = 0; i < list.size(); ++i) {
            result << textForm(list.at(i));
        }
        return result;
    };
    if (value.isArray()) {
        return items(value);
    }
    const Json decoded = tryJson(value);
    if (decoded.isArray()) {
        // The view refers to decoded, which must stay alive until items has built its strings.
        return items(decoded.view());
    }
    const QString text = textForm(value).trimmed();
    return text.isEmpty() ? QStringList() : QStringList{text};
}

bool WsMessageParser::parseBool(JsonView value) {
    if (value.isBool()) {
        return value.toBool();
    }
    // Compared as text, so the number 1 and the text " YES " are both true; 2, other words and an
    // absent value are false.
    const QString text = textForm(value).trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes");
}

// Only numbers and text are accepted; a boolean or a list gives nothing.
std::optional<qint64> WsMessageParser::asInt(JsonView value) {
    if (value.isNumber()) {
        return numberToInt(value);
    }
    if (value.isString()) {
        return textToInt(value.toString());
    }
    return std::nullopt;
}

// Unlike asInt, it tries a value of any other type through its text form before giving the
// fallback.
qint64 WsMessageParser::parseInt(JsonView value, qint64 fallback) {
    if (value.isNumber()) {
        return numberToInt(value).value_or(fallback);
    }
    return textToInt(textForm(value)).value_or(fallback);
}

std::optional<Json> WsMessageParser::asMapLoose(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isObject()) {
        return value.toJson();
    }
    // An object sent as text is accepted too: the text {"id":1} gives the object, while the text
    // [1] gives nothing.
    Json decoded = tryJson(value);
    if (decoded.isObject()) {
        return decoded;
    }
    return std::nullopt;
}

std::optional<QDateTime> WsMessageParser::parseWsDate(JsonView value) {
    return tavik::parseWsDate(value);
}

// A string comes back without quotes, any other value as its JSON text: the number 5 gives "5".
QString WsMessageParser::textForm(JsonView value) {
    if (value.isAbsent()) {
        return {};
    }
    if (value.isString()) {
        return value.toString();
    }
    return QString::fromUtf8(value.toBytes());
}

// Uses the same textForm as WsFrame::event, so a frame gets the same name whether it is read from
// its tree or from its text.
QString WsMessageParser::eventName(JsonView frame) {
    return textForm(frame["event"]);
}

}  // namespace tavik
