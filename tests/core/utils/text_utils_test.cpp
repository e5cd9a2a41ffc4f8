/*
 * Checks three text helpers: a number parser that logs what it rejects, a role extractor with a
 * default, and a name list cleaner. Each test runs a table of inputs against expected results and
 * puts the input in the failure message. The parser test also captures log output, so the logged
 * messages are part of what is checked.
 */
#include "core/utils/text_utils.h"

#include "core/observability/log_capture.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace tavik;
using namespace Qt::StringLiterals;

TEST(TextUtils, StringToDouble) {
    struct Case {
        QString text;
        std::optional<double> expected;
        const char* logged;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {u"12,5"_s, 12.5, nullptr},
        {u" 3.25 "_s, 3.25, nullptr},
        {u"-1e3"_s, -1000.0, nullptr},
        {u"   "_s, std::nullopt, nullptr},
        {QString(), std::nullopt, nullptr},
        {u"abc"_s, std::nullopt, "tavik.utils: Invalid double: abc"},
        {u" 1 000 "_s, std::nullopt, "tavik.utils: Invalid double:  1 000 "},
    };
    for (const auto& c : cases) {
        // A fresh capture opens before the call, so each row sees only its own lines. Blank text
        // gives no value and no log, while a rejected text is logged untrimmed.
        test::LogCapture capture;
        EXPECT_EQ(stringToDouble(c.text), c.expected) << c.text.toStdString();
        QStringList logged;
        for (const test::CapturedLine& line : capture.lines()) {
            logged.append(line.category + u": "_s + line.message);
        }
        const QStringList expectedLog = c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList{};
        EXPECT_EQ(logged, expectedLog) << c.text.toStdString();
    }
}

TEST(TextUtils, ExtractUserRole) {
    struct Case {
        QString nom;
        const char* expected;
    };
    // The marker counts only at the very start and with a role in capitals; otherwise the name
    // comes back unchanged, and a blank name gives CLIENT.
    const Case cases[] = {
        {u"__UserRole.SERVEUR__::42"_s, "SERVEUR"},
        {u"__UserRole.SERVEUR__"_s, "SERVEUR"},
        {u"__UserRole.RESP_SALLE__::a::b"_s, "RESP_SALLE"},
        {u"Marie"_s, "Marie"},
        {u"Marie::42"_s, "Marie::42"},
        {u"__UserRole.serveur__::42"_s, "__UserRole.serveur__::42"},
        {u" __UserRole.SERVEUR__"_s, " __UserRole.SERVEUR__"},
        {QString(), "CLIENT"},
        {u"  "_s, "CLIENT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractUserRole(c.nom), QString::fromLatin1(c.expected)) << c.nom.toStdString();
    }
}

TEST(TextUtils, UniqueSortedNames) {
    struct Case {
        QStringList names;
        QStringList expected;
    };
    // Order follows character codes: Alpha, Zeta, alpha, with é after the ASCII letters. Blank
    // names are dropped, but Bob with a leading blank stays a distinct name.
    const Case cases[] = {
        {{u"Zeta"_s, u"alpha"_s, u"Alpha"_s, u"Zeta"_s, u" "_s}, {u"Alpha"_s, u"Zeta"_s, u"alpha"_s}},
        {{}, {}},
        {{u"éclair"_s, u"eclair"_s, u"Eclair"_s}, {u"Eclair"_s, u"eclair"_s, u"éclair"_s}},
        {{u"Bob"_s, u" Bob"_s, u""_s, u"Bob"_s}, {u" Bob"_s, u"Bob"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uniqueSortedNames(c.names), c.expected) << c.names.join(u',').toStdString();
    }
}
