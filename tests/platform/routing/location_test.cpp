/*
 * Table-driven checks of how a location string is read, written and chosen from the command line.
 * The parsing rows go through parseLocation and are compared on the normalised location, the
 * decoded segments and the ordered query pairs. The encoding test feeds what buildQueryString
 * writes back into the parser, so the two directions must agree. The last test turns whole
 * argument lists into one starting location or a fallback.
 */
#include "platform/routing/location.h"
#include "platform/routing/initial_location.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

struct ParseCase {
    const char* given;
    const char* location;  // as the router records it
    QStringList segments;
    // Order and repeats are kept: a query with k twice yields two pairs, and flag without an
    // equals sign reads as an empty value, just as e= does.
    QueryItems query;
};

TEST(ParseLocation, SplitsAndDecodes) {
    const QList<ParseCase> cases = {
        {"/", "/", {}, {}},
        {"/staff/dashboard", "/staff/dashboard", {"staff", "dashboard"}, {}},
        {"/staff/dashboard/", "/staff/dashboard", {"staff", "dashboard"}, {}},
        {"/staff//dashboard", "/staff/dashboard", {"staff", "dashboard"}, {}},
        {"/a/./b/../c", "/a/c", {"a", "c"}, {}},
        {"/../a", "/a", {"a"}, {}},
        // Segments are split before decoding: an encoded "/" stays inside its segment.
        {"/compte/401%2F2%20b", "/compte/401%2F2%20b", {"compte", "401/2 b"}, {}},
        // "+" is a plus in a path, a space in a query.
        {"/a+b?q=a+b", "/a+b?q=a+b", {"a+b"}, {{"q", "a b"}}},
        {"/caf%C3%A9", "/caf%C3%A9", {"café"}, {}},
        {"/x?k=%C3%A9t%C3%A9&e=&flag&k=2",
         "/x?k=%C3%A9t%C3%A9&e=&flag&k=2",
         {"x"},
         {{"k", "été"}, {"e", ""}, {"flag", ""}, {"k", "2"}}},
        {"/x?a=1#frag", "/x?a=1", {"x"}, {{"a", "1"}}},
        {"/x/?a=%3D%26", "/x?a=%3D%26", {"x"}, {{"a", "=&"}}},
        {"/x?", "/x", {"x"}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.given);
        const auto parsed = parseLocation(QString::fromUtf8(c.given));
        // ASSERT leaves the whole test, so the dereferences below are not reached on an empty
        // optional and the later rows are not run.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->location(), QString::fromUtf8(c.location));
        EXPECT_EQ(parsed->segments, c.segments);
        EXPECT_EQ(parsed->query, c.query);
    }
}

TEST(ParseLocation, RefusesRelativeLocations) {
    for (const char* given : {"", "staff/dashboard", "?a=1", "https://example.org/staff"}) {
        EXPECT_FALSE(parseLocation(QString::fromUtf8(given)).has_value()) << given;
    }
}

TEST(QueryEncoding, WritesSpacesAsPlusAndEncodesTheRest) {
    EXPECT_EQ(encodeQueryComponent(QStringLiteral("2024-01-01 06:00")), QStringLiteral("2024-01-01+06%3A00"));
    EXPECT_EQ(encodeQueryComponent(QStringLiteral("a+b&c=d/é")), QStringLiteral("a%2Bb%26c%3Dd%2F%C3%A9"));
    EXPECT_EQ(buildQueryString({{"debut", "1 janv"}, {"fin", ""}}), QStringLiteral("debut=1+janv&fin="));
    // What is written reads back the same.
    const auto parsed = parseLocation(u"/x?" + buildQueryString({{"k y", "a+b c&d"}}));
    ASSERT_TRUE(parsed);
    // A plus written bare would come back as a space, and a bare ampersand would split the value
    // into two pairs.
    EXPECT_EQ(parsed->query, (QueryItems{{"k y", "a+b c&d"}}));
}

TEST(InitialLocation, TakesTheFirstLocationArgument) {
    // A bare root counts as no location, so "/" and "/?a=1" give this fallback. From an https URL
    // the fragment is taken when it starts with a slash, otherwise the path and query; "/#section"
    // therefore leaves just the root.
    const QString fallback = QStringLiteral("/_bootstrap");
    const QList<std::pair<QStringList, QString>> cases = {
        {{"tavik"}, fallback},
        {{"tavik", "/staff/pos"}, "/staff/pos"},
        {{"tavik", "--verbose", "/staff/pos?x=1", "/auth"}, "/staff/pos?x=1"},
        {{"tavik", "-style=fusion", "notalocation", "/cfd"}, "/cfd"},
        {{"tavik", "/"}, fallback},
        {{"tavik", "/?a=1"}, fallback},
        {{"tavik", "--", "-x", "/auth"}, "/auth"},
        {{"tavik", "--config=/etc/tavik.ini"}, fallback},
        {{"tavik", "https://app.tavik.fr/#/client/redirection?token=a%2Fb"},
         "/client/redirection?token=a%2Fb"},
        {{"tavik", "https://app.tavik.fr/client/redirection?cc=1&resto_id=r1"},
         "/client/redirection?cc=1&resto_id=r1"},
        {{"tavik", "https://app.tavik.fr/#section"}, fallback},
        {{"tavik", "https://app.tavik.fr"}, fallback},
        {{"tavik", "ftp://app.tavik.fr/client/redirection?token=t"}, fallback},
    };
    for (const auto& [arguments, expected] : cases) {
        EXPECT_EQ(initialLocationFromArguments(arguments, fallback), expected)
            << arguments.join(u' ').toStdString();
    }
}

}  // namespace
}  // namespace tavik
