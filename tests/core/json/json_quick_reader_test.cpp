// Json::parse reads most documents with its quick reader and leaves the rest to the library: the
// two must give the very same tree (values, number kinds, key order) wherever the quick one reads,
// and every text the library refuses must still be refused with the library's error.

#include <gtest/gtest.h>

#include "core/utils/json.h"
#include "core/utils/json_checked_text.h"
#include "core/utils/json_parse_paths.h"

#include <QVariant>

#include <cmath>
#include <cstring>
#include <random>

using namespace tavik;

namespace {

// Equal as trees, kinds included: an unsigned and a signed integer of the same value differ (the
// variant form tells them apart), so do 1 and 1.0, and so does the order of an object's keys.
::testing::AssertionResult sameTree(JsonView a, JsonView b, const std::string& path = "$") {
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure()
               << path << ": " << JsonView::typeName(a.type()) << " vs " << JsonView::typeName(b.type());
    }
    switch (a.type()) {
        case JsonType::Number:
            if (a.isInteger() != b.isInteger() || a.toVariant().typeId() != b.toVariant().typeId() ||
                a.toBytes() != b.toBytes()) {
                return ::testing::AssertionFailure()
                       << path << ": " << a.toBytes().constData() << " vs " << b.toBytes().constData();
            }
            break;
        case JsonType::String:
            if (a.toUtf8() != b.toUtf8()) {
                return ::testing::AssertionFailure() << path << ": strings differ";
            }
            break;
        case JsonType::Bool:
            if (a.toBool() != b.toBool()) {
                return ::testing::AssertionFailure() << path << ": booleans differ";
            }
            break;
        case JsonType::Array:
            if (a.size() != b.size()) {
                return ::testing::AssertionFailure() << path << ": sizes differ";
            }
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (auto r = sameTree(a.at(i), b.at(i), path + "[" + std::to_string(i) + "]"); !r) {
                    return r;
                }
            }
            break;
        case JsonType::Object:
            if (a.size() != b.size()) {
                return ::testing::AssertionFailure() << path << ": sizes differ";
            }
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (a.keyUtf8At(i) != b.keyUtf8At(i)) {
                    return ::testing::AssertionFailure() << path << ": key " << i << " differs";
                }
                if (auto r = sameTree(a.valueAt(i), b.valueAt(i), path + "." + std::string(a.keyUtf8At(i)));
                    !r) {
                    return r;
                }
            }
            break;
        default:
            break;
    }
    return ::testing::AssertionSuccess();
}

// What Json::parse makes of a text against the library alone: the same tree, or the same error
// (message and byte) when the library refuses it; and the quick reader never takes a refused text.
void expectParsedAsTheLibraryDoes(const QByteArray& text) {
    const std::string shown = text.left(60).toStdString();
    std::optional<Json> expected;
    std::string expectedError;
    try {
        expected = json_parse_paths::library(text);
    } catch (const JsonParseError& e) {
        expectedError = e.what();
    }
    const std::optional<Json> quick = json_parse_paths::quick(text);
    // The check takes what the quick reader takes, but for keys written with an escape.
    const bool checked = json_parse_paths::quickCheck(text);
    if (text.contains('\\')) {
        EXPECT_TRUE(!checked || quick) << "checked what the quick reader does not take: " << shown;
    } else {
        EXPECT_EQ(checked, bool(quick)) << shown;
    }
    if (!expected) {
        EXPECT_FALSE(quick) << "the quick reader took what the library refuses: " << shown << " ("
                            << expectedError << ")";
        try {
            Json::parse(text);
            ADD_FAILURE() << "parsed: " << shown;
        } catch (const JsonParseError& e) {
            EXPECT_EQ(std::string(e.what()), expectedError) << shown;
        }
        return;
    }
    if (quick) {
        EXPECT_TRUE(sameTree(quick->view(), expected->view())) << shown;
    }
    EXPECT_TRUE(sameTree(Json::parse(text).view(), expected->view())) << shown;
}

// A pushed dispatch frame of the real shape, with the texts a restaurant writes (accents,
// escapes, a menu's emoji) and numbers of each kind.
QByteArray dispatchFrame(int runs) {
    QByteArray tournees;
    for (int r = 0; r < runs; ++r) {
        if (r > 0) {
            tournees += ',';
        }
        tournees +=
            QStringLiteral(
                R"({"tournee_id":"t-%1","commande_id":"c-%2","numero_table":%3,"eta_seconds":%4,)"
                R"("eta_human":"~%5 min","first_updated_at":"2025-01-06T11:%6:00.123456Z",)"
                R"("counts":{"BAR":2,"CUISINE":3},"is_emporter":false,"itemsServeurView":[)"
                R"({"produit_id":"p-%1","nom_produit":"Crème brûlée \"maison\" \u00e0 la vanille 🍮",)"
                R"("quantite":1,"contenir_ids":["u-%1-0"],"nom_client":"Zoë\tN°%1","remarques":null,)"
                R"("component":[{"section":"Cuisson","ingredients":[{"ingredient":"Sel","quantite":-%1}]}],)"
                R"("prix":%7,"photo_url":"https:\/\/img.example\/p%1.jpg"}]})")
                .arg(r)
                .arg(r / 2)
                .arg(r % 40)
                .arg(r * 7 % 900)
                .arg(r % 15 + 1)
                .arg(r % 60, 2, 10, QLatin1Char('0'))
                .arg(r * 1.25)
                .toUtf8();
    }
    return R"({"event":"server_dispatch_and_eta","generated_at":"2025-01-06T12:00:00.250Z",)"
           R"("a_courir":{"tournees":[)" +
           tournees + R"(]},"bientot_prets":{"tournees":[]}})";
}

// Random documents of every kind of value, nested a few levels.
class DocumentMaker {
  public:
    explicit DocumentMaker(unsigned seed) : random_(seed) {}

    QByteArray value(int depth) {
        switch (pick(depth > 3 ? 6 : 8)) {
            case 0:
                return "null";
            case 1:
                return pick(2) ? "true" : "false";
            case 2:
                return number();
            case 3:
            case 4:
            case 5:
                return string();
            case 6: {
                QByteArray out = "[";
                for (int i = 0, n = pick(5); i < n; ++i) {
                    out += (i ? "," : "") + space() + value(depth + 1) + space();
                }
                return out + "]";
            }
            default: {
                QByteArray out = "{";
                for (int i = 0, n = pick(6); i < n; ++i) {
                    out += (i ? "," : "") + space() + "\"k" + QByteArray::number(i) + "\"" + space() + ":" +
                           value(depth + 1);
                }
                return out + "}";
            }
        }
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QByteArray space() {
        static const char* spaces[] = {"", "", "", " ", "\n  ", "\t", "\r\n"};
        return spaces[pick(7)];
    }

    QByteArray number() {
        static const char* edges[] = {"0",
                                      "-0",
                                      "-0.0",
                                      "9223372036854775807",
                                      "9223372036854775808",
                                      "-9223372036854775808",
                                      "-9223372036854775809",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "1e308",
                                      "2.2250738585072014e-308",
                                      "4.9e-324",
                                      "1E+2",
                                      "1e-2",
                                      "0.1",
                                      "123456789012345678901234567890",
                                      "3.141592653589793238462643383279",
                                      "1.7976931348623157e308"};
        if (pick(3) == 0) {
            return edges[pick(int(std::size(edges)))];
        }
        const std::uint64_t bits = random_();
        switch (pick(3)) {
            case 0:
                return QByteArray::number(qint64(bits) >> pick(64));
            case 1:
                return QByteArray::number(bits >> pick(64));
            default: {
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                return std::isfinite(d) ? QByteArray::number(d, 'g', 17) : QByteArray("2.5e-7");
            }
        }
    }

    QByteArray string() {
        static const char* pieces[] = {"a",
                                       "Zoë",
                                       "\\\"",
                                       "\\\\",
                                       "\\/",
                                       "\\b\\f\\n\\r\\t",
                                       "\\u00e9",
                                       "\\u0000",
                                       "\\u20AC",
                                       "\\ud83d\\ude00",
                                       "🍮",
                                       "€",
                                       "\x7f",
                                       " ",
                                       "ĳ",
                                       "\xf4\x8f\xbf\xbf",
                                       "\xe0\xa0\x80",
                                       "\xed\x9f\xbf",
                                       "abcdefghijklmnopqrstuvwxyz0123456789"};
        QByteArray out = "\"";
        for (int i = 0, n = pick(6); i < n; ++i) {
            out += pieces[pick(int(std::size(pieces)))];
        }
        return out + "\"";
    }

    std::mt19937_64 random_;
};

// A few bytes changed, dropped, repeated or cut: mostly texts the library refuses.
QByteArray mutated(const QByteArray& text, std::mt19937& random) {
    static const char bytes[] = {'"', '\\', '{',    '}',    '[',    ']',    ',',    ':',    '0', '-', 'e',
                                 '.', ' ',  '\x01', '\x80', '\xc0', '\xed', '\xf5', '\xff', 'u', 'n'};
    QByteArray out = text;
    const int edits = 1 + int(random() % 3);
    for (int e = 0; e < edits && !out.isEmpty(); ++e) {
        const qsizetype at = qsizetype(random() % std::uint32_t(out.size()));
        switch (random() % 4) {
            case 0:
                out[at] = bytes[random() % sizeof bytes];
                break;
            case 1:
                out.remove(at, 1);
                break;
            case 2:
                out.insert(at, bytes[random() % sizeof bytes]);
                break;
            default:
                out.truncate(at);
                break;
        }
    }
    return out;
}

}  // namespace

TEST(JsonQuickReader, ReadsGeneratedDocumentsToTheLibrarysTree) {
    DocumentMaker maker(20261230);
    int readQuickly = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray text = maker.value(0);
        expectParsedAsTheLibraryDoes(text);
        readQuickly += json_parse_paths::quick(text) ? 1 : 0;
    }
    // Everything but the numbers a double cannot tell from zero is the quick reader's own.
    EXPECT_GT(readQuickly, 2500);

    const QByteArray frame = dispatchFrame(300);
    const std::optional<Json> quick = json_parse_paths::quick(frame);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(sameTree(quick->view(), json_parse_paths::library(frame).view()));
    EXPECT_EQ(quick->view()["a_courir"]["tournees"].at(7)["itemsServeurView"].at(0)["nom_produit"].toString(),
              QStringLiteral("Crème brûlée \"maison\" à la vanille 🍮"));
}

// Each part of a checked text, taken apart and read alone, is that part of the whole tree.
::testing::AssertionResult partsReadAsTheTree(const JsonCheckedText& text, QByteArrayView part, JsonView tree,
                                              const std::string& path = "$") {
    if (JsonCheckedText::typeOf(part) != tree.type()) {
        return ::testing::AssertionFailure() << path << ": kind of the part";
    }
    if (auto same = sameTree(JsonCheckedText::read(part).view(), tree, path); !same) {
        return same;
    }
    if (tree.isObject()) {
        const auto members = text.members(part);
        if (members.size() != tree.size()) {
            return ::testing::AssertionFailure() << path << ": members";
        }
        for (qsizetype i = 0; i < members.size(); ++i) {
            const std::string_view key = tree.keyUtf8At(i);
            if (members.at(i).first != QByteArrayView(key.data(), qsizetype(key.size())) ||
                text.member(part, members.at(i).first) != members.at(i).second) {
                return ::testing::AssertionFailure() << path << ": key " << i;
            }
            if (auto r = partsReadAsTheTree(text, members.at(i).second, tree.valueAt(i),
                                            path + "." + std::string(key));
                !r) {
                return r;
            }
        }
    } else if (tree.isArray()) {
        const QList<QByteArrayView> elements = text.elements(part);
        if (elements.size() != tree.size()) {
            return ::testing::AssertionFailure() << path << ": elements";
        }
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (auto r = partsReadAsTheTree(text, elements.at(i), tree.at(i),
                                            path + "[" + std::to_string(i) + "]");
                !r) {
                return r;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(JsonCheckedText, TakesApartWhatTheQuickReaderTakesIntoTheWholeTreesParts) {
    DocumentMaker maker(1230);
    int checked = 0;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray text = " \n" + maker.value(0) + "\t ";
        const std::optional<JsonCheckedText> parts = JsonCheckedText::check(text);
        ASSERT_EQ(bool(parts), bool(json_parse_paths::quick(text))) << text.left(60).constData();
        if (parts) {
            ++checked;
            ASSERT_TRUE(partsReadAsTheTree(*parts, parts->whole(), Json::parse(text).view()));
        }
    }
    EXPECT_GT(checked, 1200);
    const QByteArray frame = dispatchFrame(40);
    const std::optional<JsonCheckedText> parts = JsonCheckedText::check(frame);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(partsReadAsTheTree(*parts, parts->whole(), Json::parse(frame).view()));
    EXPECT_TRUE(parts->member(parts->whole(), "absent").isEmpty());

    // Keys written with an escape, and what the library reads its own way, are left to the whole tree.
    for (const char* text : {R"({"\u0061":1})", R"({"a":{"b\"c":1}})", R"({"a":1,"a":2})", "1e400", "{"}) {
        EXPECT_FALSE(JsonCheckedText::check(text)) << text;
    }
    EXPECT_TRUE(JsonCheckedText::check(R"({"a":"\u0061\"\\"})"));  // escapes in values are fine
}

TEST(JsonQuickReader, RefusesWhatTheLibraryRefusesWithItsError) {
    const QByteArray valid = dispatchFrame(1);
    const QByteArray cases[] = {
        // Empty, truncated, wrong tokens and separators.
        "",
        " ",
        "{",
        "[",
        "\"",
        R"({"a":)",
        R"({"a":1,)",
        R"({"a" 1})",
        R"({"a":1,})",
        "[1,]",
        "[,1]",
        "[1 2]",
        R"({1:2})",
        R"({'a':1})",
        "nul",
        "tru",
        "falsey",
        "NaN",
        "Infinity",
        "-",
        "+1",
        "01",
        "-01",
        "1.",
        ".5",
        "1e",
        "1e+",
        "0x10",
        "{} x",
        "[] []",
        "[1]]",
        // Numbers a double cannot hold.
        "1e400",
        "-1e400",
        "[1, 1e400]",
        "7" + QByteArray(399, '3'),
        R"({"a": 1.7976931348623159e308})",
        // Nesting past the limit, and just within it.
        QByteArray(513, '[') + QByteArray(513, ']'),
        QByteArray(512, '[') + QByteArray(512, ']'),
        "[" + QByteArray(600, '{'),
        QByteArray(100000, '['),
        // Invalid UTF-8: a lone continuation, overlong forms, a surrogate, past U+10FFFF, cut short.
        "\"\x80\"",
        "\"\xc0\xaf\"",
        "\"\xc1\xbf\"",
        "\"\xe0\x80\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf0\x80\x80\xaf\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xf5\x80\x80\x80\"",
        "\"\xff\"",
        "\"\xc3\"",
        "\"\xe2\x82\"",
        "\xc3\xa9",
        "\"\xe2\x82\x28\"",
        // Escapes: unknown, cut, lone or reversed surrogates; raw control characters.
        R"("\x")",
        R"("\u12")",
        R"("\u12G4")",
        R"("\ud83d")",
        R"("\ud83dx")",
        R"("\ude00")",
        R"("\ud83d\u0041")",
        R"("\)",
        "\"a\nb\"",
        "\"\t\"",
        QByteArray("\"\0\"", 3),
        // What the library reads its own way: a byte order mark, a repeated key.
        "\xef\xbb\xbf{\"a\":1}",
        R"({"a":1,"b":2,"a":3})",
        // Values of unexpected kinds stay values (the readers judge them): read the same.
        R"({"a_courir":{"tournees":"t1"},"numero_table":"3","eta_seconds":[1e2]})",
    };
    for (const QByteArray& text : cases) {
        expectParsedAsTheLibraryDoes(text);
    }
    // Every prefix of a real frame.
    for (qsizetype n = 0; n < valid.size(); ++n) {
        expectParsedAsTheLibraryDoes(valid.left(n));
    }
    // Mutated frames and documents.
    std::mt19937 random(112);
    DocumentMaker maker(7);
    for (int i = 0; i < 3000; ++i) {
        expectParsedAsTheLibraryDoes(mutated(i % 2 ? valid : maker.value(0), random));
    }
}
