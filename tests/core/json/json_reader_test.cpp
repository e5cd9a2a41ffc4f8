/*
 * Checks how JSON values are turned into typed values, which inputs are refused, and what the
 * error then says. Most reading rules are rows of one table: a small document, a read through
 * JsonReader, and either the JSON text of the result or the path of the failure. A single loop
 * runs them all, so a new rule or edge case is usually just a new row. Separate tests cover the
 * exact error messages, the text parsers for instants and numbers, which are called without a
 * reader, and the helpers that decode a whole text into records.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"

#include <functional>

using namespace tavik;

namespace {

enum class Mode { local, network };
// The table serves both ways: enumValue looks the text up, enumWireText turns the value back into
// text for the comparison. The match is exact, so "network" in lower case is refused.
constexpr WireName<Mode> kModeWire[] = {{Mode::local, "LOCAL"}, {Mode::network, "NETWORK"}};

// Exactly one of expected and errorPath is set in a row. A null expected is what sends the row to
// the failure branch, so an expected JSON null must be written as the text "null".
struct Case {
    const char* rule;
    const char* doc;
    // Wrapping each result in Json gives reads of different types one common form: an empty
    // optional becomes null, a date-time its UTC text, a list an array.
    std::function<Json(const JsonReader&)> read;
    const char* expected;   // JSON text of the value read; nullptr when the read must fail
    const char* errorPath;  // the failing path when it must fail
};

using R = const JsonReader&;

// One row per reading rule and input; the value read is compared through its JSON form.
const std::vector<Case>& cases() {
    // The expected texts keep number kinds apart: number on 3 gives "3.0", integer on 12.7 gives
    // "12". The instant 10:20:30.123456+02:00 comes back as 08:20:30.123Z, moved to UTC and cut to
    // milliseconds. An enum fallback covers an unknown text such as "USB", but a null still fails.
    // The lenient integer drops the fraction of the number 4.9 and gives 4, yet takes the text
    // "4.2" as unreadable and gives the default 0; a value beyond 64 bits, as a number or as text,
    // gives the default as well.
    static const std::vector<Case> all = {
        // required text
        {"string", R"({"k":"a"})", [](R r) { return Json(r.string("k")); }, R"("a")", nullptr},
        {"string", R"({})", [](R r) { return Json(r.string("k")); }, nullptr, "k"},
        {"string", R"({"k":null})", [](R r) { return Json(r.string("k")); }, nullptr, "k"},
        {"string", R"({"k":1})", [](R r) { return Json(r.string("k")); }, nullptr, "k"},
        // required flag
        {"boolean", R"({"k":true})", [](R r) { return Json(r.boolean("k")); }, "true", nullptr},
        {"boolean", R"({"k":"true"})", [](R r) { return Json(r.boolean("k")); }, nullptr, "k"},
        {"boolean", R"({"k":0})", [](R r) { return Json(r.boolean("k")); }, nullptr, "k"},
        // required integer: any number, fraction dropped toward zero
        {"integer", R"({"k":12})", [](R r) { return Json(r.integer("k")); }, "12", nullptr},
        {"integer", R"({"k":12.7})", [](R r) { return Json(r.integer("k")); }, "12", nullptr},
        {"integer", R"({"k":-12.7})", [](R r) { return Json(r.integer("k")); }, "-12", nullptr},
        {"integer", R"({"k":9223372036854775807})", [](R r) { return Json(r.integer("k")); },
         "9223372036854775807", nullptr},
        {"integer", R"({"k":1e300})", [](R r) { return Json(r.integer("k")); }, nullptr, "k"},
        {"integer", R"({"k":"12"})", [](R r) { return Json(r.integer("k")); }, nullptr, "k"},
        // required decimal
        {"number", R"({"k":3})", [](R r) { return Json(r.number("k")); }, "3.0", nullptr},
        {"number", R"({"k":0.1})", [](R r) { return Json(r.number("k")); }, "0.1", nullptr},
        {"number", R"({"k":"0.1"})", [](R r) { return Json(r.number("k")); }, nullptr, "k"},
        // number or decimal text
        {"numberOrDecimalText", R"({"k":"12.50"})", [](R r) { return Json(r.numberOrDecimalText("k")); },
         "12.5", nullptr},
        {"numberOrDecimalText", R"({"k":" -7 "})", [](R r) { return Json(r.numberOrDecimalText("k")); },
         "-7.0", nullptr},
        {"numberOrDecimalText", R"({"k":4})", [](R r) { return Json(r.numberOrDecimalText("k")); }, "4.0",
         nullptr},
        {"numberOrDecimalText", R"({"k":"12,5"})", [](R r) { return Json(r.numberOrDecimalText("k")); },
         nullptr, "k"},
        {"numberOrDecimalText", R"({"k":"NaN"})", [](R r) { return Json(r.numberOrDecimalText("k")); },
         nullptr, "k"},
        {"numberOrDecimalText", R"({"k":null})", [](R r) { return Json(r.numberOrDecimalText("k")); },
         nullptr, "k"},
        // decimal text kept as text
        {"decimalText", R"({"k":"12.50"})", [](R r) { return Json(r.decimalText("k")); }, R"("12.50")",
         nullptr},
        {"decimalText", R"({"k":12.5})", [](R r) { return Json(r.decimalText("k")); }, R"("12.5")", nullptr},
        {"decimalText", R"({"k":3})", [](R r) { return Json(r.decimalText("k")); }, R"("3")", nullptr},
        {"decimalText", R"({"k":true})", [](R r) { return Json(r.decimalText("k")); }, nullptr, "k"},
        // instants and days
        {"dateTime", R"({"k":"2024-03-05T10:20:30Z"})", [](R r) { return Json(r.dateTime("k")); },
         R"("2024-03-05T10:20:30.000Z")", nullptr},
        {"dateTime", R"({"k":"2024-03-05T10:20:30.123456+02:00"})", [](R r) { return Json(r.dateTime("k")); },
         R"("2024-03-05T08:20:30.123Z")", nullptr},
        {"dateTime", R"({"k":"2024-02-30T10:00:00Z"})", [](R r) { return Json(r.dateTime("k")); }, nullptr,
         "k"},
        {"dateTime", R"({"k":"yesterday"})", [](R r) { return Json(r.dateTime("k")); }, nullptr, "k"},
        {"dateTime", R"({"k":1700000000})", [](R r) { return Json(r.dateTime("k")); }, nullptr, "k"},
        {"date", R"({"k":"2024-02-29"})", [](R r) { return Json(r.date("k")); }, R"("2024-02-29")", nullptr},
        {"date", R"({"k":"2023-02-29"})", [](R r) { return Json(r.date("k")); }, nullptr, "k"},
        {"date", R"({"k":"2024-3-5"})", [](R r) { return Json(r.date("k")); }, nullptr, "k"},
        // enumerations
        {"enumValue", R"({"k":"NETWORK"})",
         [](R r) { return Json(enumWireText(kModeWire, r.enumValue("k", kModeWire))); }, R"("NETWORK")",
         nullptr},
        {"enumValue", R"({"k":"USB"})",
         [](R r) { return Json(enumWireText(kModeWire, r.enumValue("k", kModeWire))); }, nullptr, "k"},
        {"enumValue", R"({"k":"network"})",
         [](R r) { return Json(enumWireText(kModeWire, r.enumValue("k", kModeWire))); }, nullptr, "k"},
        {"enumValue+fallback", R"({"k":"USB"})",
         [](R r) { return Json(enumWireText(kModeWire, r.enumValue("k", kModeWire, Mode::local))); },
         R"("LOCAL")", nullptr},
        {"enumValue+fallback", R"({"k":null})",
         [](R r) { return Json(enumWireText(kModeWire, r.enumValue("k", kModeWire, Mode::local))); }, nullptr,
         "k"},
        {"optEnum", R"({"k":null})",
         [](R r) { return Json(r.optEnum("k", kModeWire).has_value()); }, "false", nullptr},
        // optional values
        {"optString", R"({})", [](R r) { return Json(r.optString("k")); }, "null", nullptr},
        {"optString", R"({"k":null})", [](R r) { return Json(r.optString("k")); }, "null", nullptr},
        {"optString", R"({"k":""})", [](R r) { return Json(r.optString("k")); }, R"("")", nullptr},
        {"optString", R"({"k":1})", [](R r) { return Json(r.optString("k")); }, nullptr, "k"},
        {"optInteger", R"({"k":2.9})", [](R r) { return Json(r.optInteger("k")); }, "2", nullptr},
        {"optInteger", R"({"k":"2"})", [](R r) { return Json(r.optInteger("k")); }, nullptr, "k"},
        {"optDateTime", R"({"k":null})", [](R r) { return Json(r.optDateTime("k")); }, "null", nullptr},
        {"optDateTime", R"({"k":""})", [](R r) { return Json(r.optDateTime("k")); }, nullptr, "k"},
        {"optJsonObject", R"({"k":{"m":1,"a":[true]}})", [](R r) { return Json(r.optJsonObject("k")); },
         R"({"m":1,"a":[true]})", nullptr},
        {"optJsonObject", R"({"k":[]})", [](R r) { return Json(r.optJsonObject("k")); }, nullptr, "k"},
        // defaults for missing or null, still strict on type
        {"stringOr", R"({})", [](R r) { return Json(r.stringOr("k")); }, R"("")", nullptr},
        {"stringOr", R"({"k":null})", [](R r) { return Json(r.stringOr("k", "d")); }, R"("d")", nullptr},
        {"stringOr", R"({"k":false})", [](R r) { return Json(r.stringOr("k")); }, nullptr, "k"},
        {"boolOr", R"({})", [](R r) { return Json(r.boolOr("k", true)); }, "true", nullptr},
        {"boolOr", R"({"k":false})", [](R r) { return Json(r.boolOr("k", true)); }, "false", nullptr},
        {"integerOr", R"({"k":null})", [](R r) { return Json(r.integerOr("k", 9100)); }, "9100", nullptr},
        {"integerOr", R"({"k":80.0})", [](R r) { return Json(r.integerOr("k", 9100)); }, "80", nullptr},
        {"numberOr", R"({})", [](R r) { return Json(r.numberOr("k", 1.0)); }, "1.0", nullptr},
        {"numberOr", R"({"k":"1"})", [](R r) { return Json(r.numberOr("k", 1.0)); }, nullptr, "k"},
        // lists
        {"stringListOrEmpty", R"({"k":null})", [](R r) { return Json(r.stringListOrEmpty("k")); }, "[]",
         nullptr},
        {"stringListOrEmpty", R"({"k":["a","b"]})", [](R r) { return Json(r.stringListOrEmpty("k")); },
         R"(["a","b"])", nullptr},
        {"stringListOrEmpty", R"({"k":["a",1]})", [](R r) { return Json(r.stringListOrEmpty("k")); },
         nullptr, "k[1]"},
        {"stringListOrEmpty", R"({"k":"a"})", [](R r) { return Json(r.stringListOrEmpty("k")); }, nullptr,
         "k"},
        {"jsonListOrEmpty", R"({"k":[1,"a",{},null]})", [](R r) { return Json(r.jsonListOrEmpty("k")); },
         R"([1,"a",{},null])", nullptr},
        {"objectListOrEmpty", R"({"k":[{"a":1},2]})", [](R r) { return Json(r.objectListOrEmpty("k")); },
         nullptr, "k[1]"},
        // lenient: never fails
        {"lenientString", R"({"k":1})", [](R r) { return Json(r.lenientString("k", "d")); }, R"("d")", nullptr},
        {"lenientBool", R"({"k":"true"})", [](R r) { return Json(r.lenientBool("k")); }, "false", nullptr},
        {"lenientInteger", R"({"k":"42"})", [](R r) { return Json(r.lenientInteger("k")); }, "42", nullptr},
        {"lenientInteger", R"({"k":" -42 "})", [](R r) { return Json(r.lenientInteger("k")); }, "-42",
         nullptr},
        {"lenientInteger", R"({"k":"4.2"})", [](R r) { return Json(r.lenientInteger("k")); }, "0", nullptr},
        {"lenientInteger", R"({"k":4.9})", [](R r) { return Json(r.lenientInteger("k")); }, "4", nullptr},
        {"lenientInteger", R"({"k":1e300})", [](R r) { return Json(r.lenientInteger("k", -1)); }, "-1",
         nullptr},
        {"lenientInteger", R"({"k":"99999999999999999999"})", [](R r) { return Json(r.lenientInteger("k")); },
         "0", nullptr},
        {"lenientInteger", R"({"k":[1]})", [](R r) { return Json(r.lenientInteger("k")); }, "0", nullptr},
        {"lenientNumber", R"({"k":"4,5"})", [](R r) { return Json(r.lenientNumber("k")); }, "4.5", nullptr},
        {"lenientNumber", R"({"k":"4.5"})", [](R r) { return Json(r.lenientNumber("k")); }, "4.5", nullptr},
        {"lenientNumber", R"({"k":"1e400"})", [](R r) { return Json(r.lenientNumber("k")); }, "0.0", nullptr},
        {"lenientNumber", R"({"k":"inf"})", [](R r) { return Json(r.lenientNumber("k")); }, "0.0", nullptr},
        {"lenientNumber", R"({"k":null})", [](R r) { return Json(r.lenientNumber("k", 2)); }, "2.0", nullptr},
        {"lenientDateTime", R"({"k":"bad"})", [](R r) { return Json(r.lenientDateTime("k")); }, "null",
         nullptr},
        {"lenientDateTime", R"({"k":"2024-01-01T00:00:00+01:00"})",
         [](R r) { return Json(r.lenientDateTime("k")); }, R"("2023-12-31T23:00:00.000Z")", nullptr},
        // nested records and lists prefix their path
        {"record", R"({"k":{"in":{"x":1}}})",
         [](R r) {
             // Each level reads with a new JsonReader that knows only its own value. The innermost
             // read fails at x, and the enclosing records put in and then k in front, which makes
             // k.in.x.
             return Json(r.record("k", [](JsonView v) {
                 return JsonReader(v).record("in", [](JsonView w) { return JsonReader(w).string("x"); });
             }));
         },
         nullptr, "k.in.x"},
        {"record", R"({"k":[]})",
         [](R r) { return Json(r.record("k", [](JsonView v) { return v.toJson(); })); }, nullptr, "k"},
        {"optRecord", R"({"k":null})",
         [](R r) { return Json(r.optRecord("k", [](JsonView v) { return JsonReader(v).string("x"); })); },
         "null", nullptr},
        {"list", R"({"k":[{"x":"a"},{"x":2}]})",
         [](R r) { return Json(r.list("k", [](JsonView v) { return JsonReader(v).string("x"); })); }, nullptr,
         "k[1].x"},
        {"list", R"({"k":[[{"x":1}]]})",
         [](R r) {
             // The inner list has no key of its own, so it is read by json::readList on the value
             // itself. Its failure adds just an index, and the outer list adds k and its own
             // index: k[0][0].x.
             return Json(r.list("k", [](JsonView v) {
                 return json::readList(v, [](JsonView w) { return JsonReader(w).string("x"); });
             }));
         },
         nullptr, "k[0][0].x"},
        {"list", R"({})", [](R r) { return Json(r.list("k", [](JsonView v) { return v.toJson(); })); },
         nullptr, "k"},
        {"listOrEmpty", R"({})",
         [](R r) { return Json(r.listOrEmpty("k", [](JsonView v) { return v.toJson(); })); }, "[]", nullptr},
    };
    return all;
}

}  // namespace

TEST(JsonReader, EveryRuleReadsOrFailsAsStated) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.rule) + " " + c.doc);
        // Parsing stays outside the try blocks below, so a row whose document is malformed breaks
        // the test and cannot pass for an expected read failure.
        const Json doc = Json::parse(QByteArray(c.doc));
        const JsonReader reader(doc);
        if (c.expected != nullptr) {
            try {
                const Json got = c.read(reader);
                // The comparison is on bytes, so it also catches a change of number kind (3
                // against 3.0), of key order or of spacing.
                EXPECT_EQ(got.toBytes(), QByteArray(c.expected));
            } catch (const JsonReadError& e) {
                // A read error is caught and recorded here so that one broken row does not keep
                // the later rows from running.
                ADD_FAILURE() << "failed: " << e.what();
            }
        } else {
            try {
                const Json got = c.read(reader);
                // Reaching this line means that the reader accepted an input it must refuse; the
                // value it made of it is shown to help find out why.
                ADD_FAILURE() << "read " << got.toBytes().constData();
            } catch (const JsonReadError& e) {
                // The whole path must match, not just the key: for a list of strings with a number
                // in second place it is k[1], not k.
                EXPECT_EQ(e.path(), QString::fromLatin1(c.errorPath)) << e.what();
            }
        }
    }
}

TEST(JsonReader, ErrorsSayWhatWentWrongAndWhere) {
    // One member for each kind of failure: a is null, b has the wrong type, c is no known enum
    // text, d is no date. The key z is left out to get the missing case.
    const Json doc = Json::parse(QByteArray(R"({"a":null,"b":1,"c":"NOPE","d":"x"})"));
    const JsonReader r(doc);
    // Runs a read and gives back its error message. Only JsonReadError is caught; another
    // exception would leave the helper and fail the test.
    const auto message = [&](const std::function<void()>& read) {
        try {
            read();
        } catch (const JsonReadError& e) {
            return std::string(e.what());
        }
        // Both returns must have the same type for the lambda's return type to be deduced, hence
        // the explicit std::string.
        return std::string("no error");
    };
    // A missing key and a null both fail a required read, but the message tells them apart.
    EXPECT_EQ(message([&] { r.string("z"); }), "JSON read error at z: is missing");
    EXPECT_EQ(message([&] { r.string("a"); }), "JSON read error at a: is null");
    EXPECT_EQ(message([&] { r.string("b"); }), "JSON read error at b: expected a string, got a number");
    EXPECT_EQ(message([&] { r.enumValue("c", kModeWire); }), "JSON read error at c: unknown value \"NOPE\"");
    EXPECT_EQ(message([&] { r.dateTime("d"); }), "JSON read error at d: not an ISO 8601 date-time: \"x\"");
    // The braces matter: with parentheses the statement would be parsed as the declaration of an
    // array named doc. The reader checks for an object as soon as it is built, and since the
    // failing value is the root, the message has no "at" part.
    EXPECT_EQ(message([&] { JsonReader{doc["b"]}; }), "JSON read error: expected an object, got a number");
    EXPECT_EQ(message([&] { json::readList(doc, [](JsonView v) { return v.toJson(); }); }),
              "JSON read error: expected an array, got an object");
}

TEST(JsonReader, InstantsReadTheUsualIsoForms) {
    const QDateTime utc(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC);
    // A text without a zone is read as local time. Building the expected value through
    // Qt::LocalTime keeps the row right whatever zone the machine is set to.
    const QDateTime local = QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::LocalTime).toUTC();
    struct Row {
        const char* text;
        // Empty when the text must be refused.
        std::optional<QDateTime> expected;
    };
    // The offset is taken away to reach UTC: 14:00 at +02:00 and 09:30 at -02:30 are both 12:00Z.
    // A comma may start the fraction, so ",5" is 500 ms, but a separator with no digits after it
    // is refused. A date alone means local midnight, while a date followed by a bare "T" is
    // refused, as are a leading space and an offset of 24 hours.
    const Row rows[] = {
        {"2024-07-01T12:00:00Z", utc},
        {"2024-07-01T12:00:00z", utc},
        {"2024-07-01T12:00Z", utc},
        {"2024-07-01T12Z", utc},
        {"2024-07-01 12:00:00Z", utc},
        {"20240701T120000Z", utc},
        {"2024-07-01T14:00:00+02:00", utc},
        {"2024-07-01T14:00:00+0200", utc},
        {"2024-07-01T14:00:00 +02", utc},
        {"2024-07-01T09:30:00-02:30", utc},
        {"2024-07-01T12:00:00.000000Z", utc},
        {"2024-07-01T12:00:00,5Z", utc.addMSecs(500)},
        {"2024-07-01T12:00:00", local},
        {"2024-07-01", QDateTime(QDate(2024, 7, 1), QTime(0, 0), Qt::LocalTime).toUTC()},
        {"", std::nullopt},
        {"2024-07-01T", std::nullopt},
        {"2024-07-01T25:00:00Z", std::nullopt},
        {"2024-07-01T12:60:00Z", std::nullopt},
        {"2024-07-01T12:00:00+24:00", std::nullopt},
        {"2024-07-01T12:00:00.Z", std::nullopt},
        {"2024-07-01X", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-07-01T12:00:00ZZ", std::nullopt},
        {" 2024-07-01", std::nullopt},
    };
    for (const Row& row : rows) {
        const auto got = json::parseInstant(std::string_view(row.text));
        EXPECT_EQ(got.has_value(), row.expected.has_value()) << row.text;
        // A mismatch in presence has been reported just above without stopping the test, so both
        // sides need checking before they are dereferenced.
        if (got && row.expected) {
            EXPECT_EQ(*got, *row.expected) << row.text;
            // QDateTime compares equal for the same instant in different time specs, so the
            // equality above does not prove that the result is in UTC.
            EXPECT_EQ(got->timeSpec(), Qt::UTC) << row.text;
        }
    }
    // Milliseconds are padded to three digits: 7 ms is written .007.
    EXPECT_EQ(json::formatInstant(utc.addMSecs(7)), QStringLiteral("2024-07-01T12:00:00.007Z"));
    // An invalid date-time gives an empty text instead of an error.
    EXPECT_EQ(json::formatInstant(QDateTime()), QString());
}

TEST(JsonReader, DecimalAndIntegerText) {
    struct Row {
        const char* text;
        // Whether a comma may stand for the decimal point: "1,5" is 1.5 with it and refused
        // without it.
        bool comma;
        std::optional<double> expected;
    };
    // Spaces around the number are accepted, inside it they are not. Texts that other parsers take
    // are refused here: hexadecimal, nan, inf, and a digit from outside ASCII. "1e999" has a valid
    // form but is too large for a double, and it gives no value rather than infinity.
    const Row rows[] = {
        {"12.50", false, 12.5}, {"+1.5", false, 1.5},      {".5", false, 0.5},   {"5.", false, 5.0},
        {"1e3", false, 1000.0}, {"-2.5E-1", false, -0.25}, {" 3 ", false, 3.0},  {"1,5", true, 1.5},
        {"1,5", false, {}},     {"1e", false, {}},         {"", false, {}},      {" ", false, {}},
        {"-", false, {}},       {"0x10", false, {}},       {"nan", false, {}},   {"inf", false, {}},
        {"1e999", false, {}},   {"1.2.3", false, {}},      {"1 000", false, {}}, {"٣", false, {}},
    };
    for (const Row& row : rows) {
        // Exact equality of doubles is fine here because each expected value, such as 12.5 or
        // -0.25, has an exact binary form. Two empty optionals also compare equal, which covers
        // the refused texts.
        EXPECT_EQ(json::parseDecimal(row.text, row.comma), row.expected) << row.text;
    }
    EXPECT_EQ(json::parseInteger(" -42 "), -42);
    EXPECT_EQ(json::parseInteger("+7"), 7);
    EXPECT_EQ(json::parseInteger("9223372036854775807"), std::numeric_limits<qint64>::max());
    // One above the largest qint64: the parser reports no value and neither wraps round nor stops
    // at the maximum.
    EXPECT_EQ(json::parseInteger("9223372036854775808"), std::nullopt);
    // Stricter than reading a JSON number as an integer, where a fraction is dropped: text with a
    // decimal point is refused even when the fraction is zero.
    EXPECT_EQ(json::parseInteger("4.0"), std::nullopt);
    EXPECT_EQ(json::parseInteger("+-4"), std::nullopt);
    EXPECT_EQ(json::parseInteger(""), std::nullopt);
}

TEST(JsonReader, DecodeHelpersReadTextIntoRecords) {
    struct Pair {
        QString a;
        qint64 b = 0;
        // The decode helpers are given only the type, so this static function is what ties a
        // record to its JSON form.
        static Pair fromJson(JsonView v) {
            const JsonReader r(v);
            // Braces evaluate their items from left to right, so when both members are bad the
            // error is about a.
            return {r.string("a"), r.integer("b")};
        }
    };
    const QList<Pair> list = json::decodeList<Pair>(R"([{"a":"x","b":1},{"a":"y","b":2.5}])");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].a, QStringLiteral("y"));
    // The record follows the same rule as a direct integer read: 2.5 loses its fraction and
    // becomes 2.
    EXPECT_EQ(list[1].b, 2);
    EXPECT_EQ(json::decode<Pair>(R"({"a":"z","b":3})").b, 3);
    // The two failures keep their own types: text that is not JSON gives JsonParseError, while
    // well-formed JSON that does not fit the record, here without b, gives JsonReadError.
    EXPECT_THROW(json::decode<Pair>("{"), JsonParseError);
    EXPECT_THROW(json::decodeList<Pair>(R"([{"a":"x"}])"), JsonReadError);
}
