/*
 * Pins down the contract of Json, JsonView and their two exceptions by feeding short texts and
 * built values through them and comparing exact bytes, numbers and offsets. Most tests parse a
 * text, read it back through views and write it out again, so reader, accessors and writer check
 * one another. Two error types are kept apart: JsonParseError for text that can't be read, with a
 * byte offset, and JsonReadError for a readable value asked for as the wrong type. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/utils/json.h"

#include <QVariantMap>

#include <limits>
#include <stdexcept>

using namespace tavik;

namespace {

// Parses and writes back without optional whitespace, so "[1.0, 0.1]" comes out as "[1.0,0.1]". A
// parse error escapes as an exception and fails the calling test.
QByteArray compact(const char* text) {
    return Json::parse(QByteArray(text)).toBytes();
}

// A minimal record: its toJson() is what lets Json::object take it as a value, alone, in a QList
// or in an optional. Money{250} becomes {"cents":250}.
struct Money {
    qint64 cents = 0;
    Json toJson() const { return Json::object({{"cents", cents}}); }
};

}  // namespace

TEST(Json, TextRoundTripKeepsKeyOrderAndNumbers) {
    const char* cases[] = {
        R"({"b":1,"a":[true,false,null,"é\"\\"],"c":{"z":1.5,"y":-3,"x":{}}})",
        R"([9223372036854775807,-9223372036854775808,18446744073709551615,9007199254740993])",
        R"([1.0,0.1,-0.0,1e+300,2.5e-07])",
        R"("\u0000 and \ud83d\ude00")",
        R"([])",
        R"(null)",
    };
    // Exact spelling may change on the first write, such as an escape becoming a plain character,
    // so the input is not compared byte for byte. What must hold is that a second pass changes
    // nothing and that both texts mean the same.
    for (const char* text : cases) {
        const QByteArray once = compact(text);
        EXPECT_EQ(Json::parse(once).toBytes(), once) << text;
        EXPECT_EQ(Json::parse(once), Json::parse(QByteArray(text))) << text;
    }
    // Equality ignores key order, so only a comparison of bytes can show that "b" stays ahead of
    // "a".
    EXPECT_EQ(compact(R"({"b":1,"a":2})"), QByteArray(R"({"b":1,"a":2})"));
    EXPECT_EQ(compact(R"([1.0, 0.1])"), QByteArray("[1.0,0.1]"));
}

TEST(Json, IntegersKeepAllSixtyFourBits) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold; read through a
    // double it would end in 2. The next two values are the exact ends of the signed 64-bit range.
    const Json doc = Json::parse(QByteArray(R"([9007199254740993,-9223372036854775808,9223372036854775807,
        18446744073709551615,12.9,-12.9,1e300])"));
    EXPECT_EQ(doc.at(0).toInt64(), 9007199254740993LL);
    EXPECT_EQ(doc.at(1).toInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(doc.at(2).toInt64(), std::numeric_limits<std::int64_t>::max());
    // 18446744073709551615 is 2^64 - 1: it parses, and survives a round trip as text, but doesn't
    // fit a signed 64-bit integer. Conversion must throw rather than wrap to -1.
    EXPECT_THROW(doc.at(3).toInt64(), JsonReadError);
    // Fractions are cut toward zero, not rounded or floored: 12.9 gives 12 and -12.9 gives -12.
    // isInteger() is how a caller tells such a value from a whole one beforehand.
    EXPECT_EQ(doc.at(4).toInt64(), 12);
    EXPECT_EQ(doc.at(5).toInt64(), -12);
    EXPECT_THROW(doc.at(6).toInt64(), JsonReadError);
    EXPECT_TRUE(doc.at(0).isInteger());
    EXPECT_FALSE(doc.at(4).isInteger());
    EXPECT_EQ(Json(std::numeric_limits<std::int64_t>::max()).toBytes(), QByteArray("9223372036854775807"));
}

TEST(Json, ParseErrorsAreExceptionsWithAPosition) {
    struct Case {
        QByteArray text;
        qsizetype offset;  // -1: any
    };
    // Offsets count bytes from 0 and point at the byte that can't be accepted: in "[1,]" the
    // bracket at 3, in {"a" 1} the digit at 5. Nesting may go 512 deep, so the 513th opening
    // bracket, at offset 512, is the one refused. Arrays and objects share that limit. In the last
    // case "{{" is already bad syntax near the start, yet 512 is expected, so depth must be judged
    // before syntax.
    const Case cases[] = {
        {"", 0},
        {"{", -1},
        {"[1,]", 3},
        {R"({"a" 1})", 5},
        {"nul", -1},
        {R"("unterminated)", -1},
        {"\"\xff\"", 1},
        {"{} x", 3},
        {QByteArray(100000, '['), 512},
        {"[" + QByteArray(600, '{'), 512},
    };
    for (const Case& c : cases) {
        try {
            Json::parse(c.text);
            // Reached only when nothing was thrown. ADD_FAILURE lets the remaining cases run, and
            // left(40) keeps the 100000-bracket input out of the report.
            ADD_FAILURE() << "parsed: " << c.text.left(40).constData();
        } catch (const JsonParseError& e) {
            EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos) << e.what();
            if (c.offset >= 0) {
                EXPECT_EQ(e.offset(), c.offset) << c.text.left(40).constData() << " -> " << e.what();
            }
        }
    }
    // Brackets inside strings do not count toward the depth limit.
    EXPECT_NO_THROW(Json::parse(QByteArray("\"" + QByteArray(5000, '[') + "\"")));
}

TEST(Json, ParseErrorDoesNotEchoTheText) {
    try {
        // The text stops before the closing quote, so parsing fails while it is inside the value.
        // The message must hold no part of that value.
        Json::parse(QByteArray(R"({"token": "s3cr3t-value)"));
        FAIL();
    } catch (const JsonParseError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cr3t"), std::string::npos) << e.what();
    }
}

TEST(Json, NumbersBeyondADoubleAreParseErrorsThatDoNotQuoteThem) {
    // 400 digits with no exponent, about 7.3e399, so plain length overflows a double too. The run
    // of 3s gives the check below something to search for in the message.
    const QByteArray huge = "7" + QByteArray(399, '3');
    struct Case {
        QByteArray text;
        qsizetype offset;
    };
    // Here the offset is that of the number's last byte, not its first: "1e400" fills bytes 0 to 4
    // and reports 4, and in "[1, 1e400]" the last zero is byte 8. The final case lies just above
    // the largest double, close enough that only correct rounding refuses it.
    const Case cases[] = {
        {"1e400", 4}, {"-1e400", 5},           {"[1, 1e400]", 8}, {R"({"total_ttc": -1e400})", 19},
        {huge, 399},  {"[" + huge + "]", 400}, {"-" + huge, 400}, {R"({"a": 1.7976931348623159e308})", 27},
    };
    for (const Case& c : cases) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text.left(40).constData();
        } catch (const JsonParseError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("out of range"), std::string::npos) << what;
            EXPECT_EQ(what.find("e400"), std::string::npos) << what;
            EXPECT_EQ(what.find("3333"), std::string::npos) << what;
            EXPECT_EQ(e.offset(), c.offset) << c.text.left(40).constData();
        }
    }
    // Tiny numbers and the largest double still read.
    EXPECT_EQ(Json::parse(QByteArray("1e-400")).view().toDouble(), 0.0);
    // Underflow is not an error, unlike overflow. -0.0 equals 0.0, so this accepts either sign of
    // zero.
    EXPECT_EQ(Json::parse(QByteArray("-1e-400")).view().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Json::parse(QByteArray("1.7976931348623157e308")).view().toDouble(),
                     std::numeric_limits<double>::max());
}

TEST(Json, BuildsObjectsFromValuesRecordsAndOptionals) {
    // One hour ahead of UTC, with milliseconds: 10:20:30.045 must be written as 09:20:30.045Z,
    // which shows both the conversion to UTC and the padding of 45 to three digits.
    const QDateTime instant(QDate(2024, 3, 5), QTime(10, 20, 30, 45), Qt::OffsetFromUTC, 3600);
    const std::optional<QString> none;
    const std::optional<qint64> some = 7;
    const Json built = Json::object({
        {"text", QStringLiteral("é")},
        {"latin", QLatin1StringView("x")},
        {"utf8", "y"},
        {"int", 3},
        {"size", qsizetype(4)},
        {"big", std::numeric_limits<qint64>::min()},
        {"double", 2.5},
        {"flag", false},
        {"null", nullptr},
        {"none", none},
        {"some", some},
        {"instant", instant},
        {"invalid", QDateTime()},
        {"day", QDate(2024, 2, 29)},
        {"list", QStringList{"a", "b"}},
        {"record", Money{250}},
        {"records", QList<Money>{{1}, {2}}},
        {"optionalRecord", std::optional<Money>()},
        {"nested", Json::array({1, "two", Json::object()})},
    });
    // Compares the whole text, so key order counts as well as each value. An empty optional, an
    // invalid QDateTime and nullptr all become null, and their keys stay in the object.
    EXPECT_EQ(built.toBytes(),
              QByteArray(R"({"text":"é","latin":"x","utf8":"y","int":3,"size":4,"big":-9223372036854775808,)"
                         R"("double":2.5,"flag":false,"null":null,"none":null,"some":7,)"
                         R"("instant":"2024-03-05T09:20:30.045Z","invalid":null,"day":"2024-02-29",)"
                         R"("list":["a","b"],"record":{"cents":250},"records":[{"cents":1},{"cents":2}],)"
                         R"("optionalRecord":null,"nested":[1,"two",{}]})"));
    EXPECT_EQ(Json::parse(built.toBytes(Json::Format::Indented)).toBytes(), built.toBytes());
}

TEST(Json, SetAppendAndRemove) {
    Json value;
    // A default Json is null and turns into an object on the first set(), or into an array on the
    // first append(). Setting "a" again replaces its value in place, so it stays ahead of "b".
    value.set("a", 1).set("b", 2).set("a", 3);
    EXPECT_EQ(value.toBytes(), QByteArray(R"({"a":3,"b":2})"));
    EXPECT_TRUE(value.remove("a"));
    EXPECT_FALSE(value.remove("a"));
    // Once the kind is settled it can't change: append() on an object, or set() on a list or text,
    // is a caller's error and throws std::logic_error.
    EXPECT_THROW(value.append(1), std::logic_error);

    Json list;
    list.append(1).append(Json::object());
    EXPECT_EQ(list.toBytes(), QByteArray("[1,{}]"));
    EXPECT_THROW(list.set("k", 1), std::logic_error);
    EXPECT_THROW(Json("text").set("k", 1), std::logic_error);
}

TEST(Json, CopiesAreDeepAndMovesLeaveNull) {
    Json original = Json::object({{"list", Json::array({1})}});
    Json copy = original;
    // Changing the copy must leave the original's bytes alone, which would fail if the two shared
    // their content.
    copy.set("other", true);
    EXPECT_EQ(original.toBytes(), QByteArray(R"({"list":[1]})"));
    Json moved = std::move(original);
    EXPECT_TRUE(original.isNull());  // NOLINT(bugprone-use-after-move): a moved-from Json is null
    EXPECT_EQ(moved.size(), 1);
    const JsonView view = copy;
    EXPECT_EQ(view.toJson(), copy);
}

TEST(Json, EqualityIsSemantic) {
    const auto parse = [](const char* t) { return Json::parse(QByteArray(t)); };
    // Key order and the spelling of a number don't matter (2 equals 2.0), while list order does. A
    // key holding null is not the same as no key.
    EXPECT_EQ(parse(R"({"a":1,"b":{"c":[1,2]}})"), parse(R"({"b":{"c":[1,2.0]},"a":1.0})"));
    EXPECT_NE(parse(R"([1,2])"), parse(R"([2,1])"));
    EXPECT_NE(parse(R"({"a":1})"), parse(R"({"a":1,"b":null})"));
    EXPECT_NE(parse(R"({"a":null})"), parse(R"({"b":null})"));
    EXPECT_NE(parse("1"), parse("\"1\""));
    EXPECT_NE(parse("0"), parse("false"));
    EXPECT_EQ(JsonView(), JsonView());
    // A view of nothing and a view of a null value are different things, though isAbsent() is true
    // for both.
    EXPECT_FALSE(JsonView() == Json().view());
}

TEST(Json, ViewsNavigateWithoutThrowing) {
    const Json doc = Json::parse(QByteArray(R"({"z":[10,{"k":"v"}],"a":null})"));
    EXPECT_TRUE(doc["missing"].isMissing());
    EXPECT_TRUE(doc["missing"].isAbsent());
    EXPECT_TRUE(doc["a"].isNull());
    EXPECT_TRUE(doc["a"].isAbsent());
    EXPECT_FALSE(doc["a"].isMissing());
    // Steps that lead nowhere, such as an index past the end, a negative index or a key asked of a
    // list, give a missing view. That view can be navigated further, so a long path needs no check
    // at each step.
    EXPECT_TRUE(doc["z"].at(2).isMissing());
    EXPECT_TRUE(doc["z"].at(-1).isMissing());
    EXPECT_TRUE(doc["z"]["k"].isMissing());
    EXPECT_TRUE(doc["missing"]["deeper"].at(0).isMissing());
    EXPECT_EQ(doc["z"].at(1)["k"].toString(), QStringLiteral("v"));
    EXPECT_EQ(doc.view().keys(), (QStringList{"z", "a"}));
    EXPECT_EQ(doc.view().keyAt(1), QStringLiteral("a"));
    EXPECT_TRUE(doc.view().valueAt(1).isNull());
    EXPECT_TRUE(doc.view().valueAt(2).isMissing());
    EXPECT_EQ(doc["z"].size(), 2);
    EXPECT_EQ(doc["z"].at(0).size(), 0);
    EXPECT_TRUE(doc.contains("a"));
    EXPECT_FALSE(doc.contains("b"));
}

TEST(Json, StrictConversionsRefuseOtherTypes) {
    const Json doc = Json::parse(QByteArray(R"([1,"s",true,null])"));
    EXPECT_THROW(doc.at(0).toString(), JsonReadError);
    EXPECT_THROW(doc.at(1).toDouble(), JsonReadError);
    EXPECT_THROW(doc.at(1).toInt64(), JsonReadError);
    EXPECT_THROW(doc.at(2).toInt64(), JsonReadError);
    EXPECT_THROW(doc.at(3).toBool(), JsonReadError);
    // Index 9 is past the end. Navigation allows it, so the error comes only when the missing
    // value is converted.
    EXPECT_THROW(doc.at(9).toBool(), JsonReadError);
    try {
        doc.at(0).toString();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("expected a string, got a number"));
    }
}

TEST(Json, VariantConversions) {
    const Json doc = Json::parse(QByteArray(R"({"i":9007199254740993,"d":1.5,"s":"x","b":true,"n":null,
        "l":[1,"a"],"o":{"k":[]}})"));
    const QVariant v = doc.toVariant();
    const QVariantMap map = v.toMap();
    EXPECT_EQ(map.value("i").toLongLong(), 9007199254740993LL);
    EXPECT_EQ(map.value("d").toDouble(), 1.5);
    EXPECT_EQ(map.value("s").toString(), QStringLiteral("x"));
    EXPECT_TRUE(map.value("n").isNull());
    EXPECT_EQ(map.value("l").toList().size(), 2);
    // A QVariantMap sorts its keys, so the way back is compared by meaning, not by bytes.
    EXPECT_EQ(Json::fromVariant(v), doc);
    EXPECT_EQ(Json::fromVariant(QVariant(QDate(2024, 1, 2))).toBytes(), QByteArray(R"("2024-01-02")"));
    EXPECT_TRUE(Json::fromVariant(QVariant()).isNull());
}

TEST(Json, TextAndBytesConversions) {
    const Json doc = Json::parse(QStringLiteral(R"({"name":"Crème brûlée"})"));
    EXPECT_EQ(doc["name"].toString(), QStringLiteral("Crème brûlée"));
    EXPECT_EQ(doc.toText(), QStringLiteral(R"({"name":"Crème brûlée"})"));
    EXPECT_EQ(Json::parse(doc.toBytes()), doc);
}
