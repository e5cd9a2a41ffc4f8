/*
 * Builds small route tables from pages, shells and redirects, then checks the two lookups they
 * serve: from a location to its entry, parameters and enclosing shells, and from a name with
 * parameters to a location. The parameterised suite runs the same lookups on staff entries held
 * from the start and on entries made by a callback. Further tests count when that callback runs
 * and check that inconsistent tables are refused, on construction or once the area is made.
 */
#include "platform/routing/route_table.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tavik {
namespace {

// The builders return null because these tests look entries up and build no widget. One still has
// to be given, since a page with a null builder is refused as malformed.
QWidget* noPage(const RouteState&) {
    return nullptr;
}
QWidget* noFrame(const RouteState&, QWidget*) {
    return nullptr;
}
RouteEntry page(const char* path, const char* name) {
    return RouteEntry::page(QString::fromUtf8(path), QString::fromUtf8(name), noPage);
}

enum class StaffArea { madeAtOnce, madeOnDemand };

// Fixed segments stand before the parameters they compete with, as the application's table does.
// The staff's shell either holds its entries from the start or makes them on demand: the lookups
// must answer the same either way.
RouteTable sampleTable(StaffArea area = StaffArea::madeAtOnce, int* staffMade = nullptr) {
    std::vector<RouteEntry> staff;
    staff.push_back(page("/staff/clients-pro", "clients"));
    // The first match in table order wins: after the :id page, this location would be read as a
    // client whose id is "create".
    staff.push_back(page("/staff/clients-pro/create", "client-create"));
    staff.push_back(page("/staff/clients-pro/:id", "client-detail"));
    staff.push_back(page("/staff/clients-pro/:id/factures/:facture", "client-facture"));
    std::vector<RouteEntry> settings;
    settings.push_back(page("/staff/parametres/informations", "settings-informations"));
    staff.push_back(RouteEntry::shell("settings", noFrame, std::move(settings)));
    staff.push_back(page("/staff/comptabilite/grand-livre/:compte", "grand-livre"));
    std::vector<RouteEntry> entries;
    entries.push_back(page("/auth", "auth"));
    if (area == StaffArea::madeAtOnce) {
        entries.push_back(RouteEntry::shell("staff", noFrame, std::move(staff)));
    } else {
        // The callback returns a copy and leaves the shared entries intact, so running it again
        // would give the same area.
        auto shared = std::make_shared<std::vector<RouteEntry>>(std::move(staff));
        entries.push_back(RouteEntry::shellOnDemand("staff", noFrame, [shared, staffMade] {
            // The counter is optional and must outlive the table, because the callback writes
            // through this pointer whenever the area is made.
            if (staffMade) {
                ++*staffMade;
            }
            return *shared;
        }));
    }
    // One parameter takes exactly one segment: "/staff/x" matches here, while
    // "/staff/clients-pro/1/2" finds no entry at all.
    entries.push_back(page("/staff/:anything", "late-catch-all"));
    entries.push_back(
        RouteEntry::redirect("/kds", "kds", [](const RouteState&) { return QString("/auth"); }));
    return RouteTable(std::move(entries));
}

class RouteTableForms : public testing::TestWithParam<StaffArea> {};
INSTANTIATE_TEST_SUITE_P(StaffArea, RouteTableForms,
                         testing::Values(StaffArea::madeAtOnce, StaffArea::madeOnDemand));

TEST_P(RouteTableForms, MatchesInTableOrder) {
    const RouteTable table = sampleTable(GetParam());
    struct Case {
        const char* location;
        const char* name;  // empty: no match
        PathParams params;
        QStringList shells;
    };
    // Matching is case-sensitive, so "/Auth" finds nothing, while a trailing slash and the query
    // play no part. Parameters arrive decoded: "a%20b%2Fc" is one segment and gives the id "a
    // b/c". Shells are listed from the outermost inwards.
    const QList<Case> cases = {
        {"/auth", "auth", {}, {}},
        {"/auth/", "auth", {}, {}},
        {"/Auth", "", {}, {}},
        {"/staff/clients-pro", "clients", {}, {"staff"}},
        {"/staff/clients-pro/create", "client-create", {}, {"staff"}},
        {"/staff/clients-pro/c-42", "client-detail", {{"id", "c-42"}}, {"staff"}},
        {"/staff/clients-pro/a%20b%2Fc?x=1", "client-detail", {{"id", "a b/c"}}, {"staff"}},
        {"/staff/clients-pro/7/factures/F%231",
         "client-facture",
         {{"id", "7"}, {"facture", "F#1"}},
         {"staff"}},
        {"/staff/parametres/informations", "settings-informations", {}, {"staff", "settings"}},
        // Inside the staff shell nothing matches "/staff/x": the later top-level entry does.
        {"/staff/x", "late-catch-all", {{"anything", "x"}}, {}},
        {"/staff/clients-pro/1/2", "", {}, {}},
        {"/kds", "kds", {}, {}},
        {"/", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto match = table.match(QString::fromUtf8(c.location));
        if (QString::fromUtf8(c.name).isEmpty()) {
            EXPECT_FALSE(match.has_value());
            continue;
        }
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->entry->name(), QString::fromUtf8(c.name));
        EXPECT_EQ(match->params, c.params);
        QStringList shells;
        for (const RouteEntry* shell : match->shells) {
            shells.append(shell->name());
        }
        EXPECT_EQ(shells, c.shells);
    }
}

TEST_P(RouteTableForms, BuildsNamedLocations) {
    const RouteTable table = sampleTable(GetParam());
    EXPECT_EQ(table.locationFor("clients"), QStringLiteral("/staff/clients-pro"));
    EXPECT_EQ(table.locationFor("client-detail", {{"id", "a b/c?d"}}),
              QStringLiteral("/staff/clients-pro/a%20b%2Fc%3Fd"));
    // The same space is written as %20 in the path and as + in the query, because a plus in a path
    // would be read back as a plus.
    EXPECT_EQ(
        table.locationFor("grand-livre", {{"compte", "401 000"}}, {{"debut", "1 janv"}, {"fin", "31/12"}}),
        QStringLiteral("/staff/comptabilite/grand-livre/401%20000?debut=1+janv&fin=31%2F12"));
    // What is built matches its own entry with the same parameter.
    const auto match = table.match(table.locationFor("client-detail", {{"id", "é/..?"}}));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->params.value("id"), QStringLiteral("é/..?"));

    // An empty or ".." value cannot stand as a segment: normalising would drop it or climb over
    // the segment before it, and the location would no longer match its entry. Dots within a
    // longer value, such as "é/..?" above, are accepted.
    const QList<std::pair<QString, PathParams>> refused = {
        {"missing", {}},
        {"client-detail", {}},
        {"client-detail", {{"id", ""}}},
        {"client-detail", {{"id", ".."}}},
        {"client-facture", {{"id", "1"}}},
        {"staff", {}},  // a shell is not reached by name
    };
    for (const auto& [name, params] : refused) {
        EXPECT_THROW(table.locationFor(name, params), RoutingException) << name.toStdString();
    }
}

TEST(RouteTable, MakesAnAreaOnDemandOnceALookupGoesPastIt) {
    int made = 0;
    const RouteTable table = sampleTable(StaffArea::madeOnDemand, &made);
    // What the entries before the area answer leaves it unmade.
    const auto auth = table.match(QStringLiteral("/auth"));
    ASSERT_TRUE(auth);
    EXPECT_EQ(table.locationFor("auth"), QStringLiteral("/auth"));
    EXPECT_EQ(made, 0);

    // An entry after the area is the answer only once the area is known not to hold an earlier
    // one; a location inside the area, or one of its names, makes it too. Once.
    const struct {
        const char* location;
        const char* name;
    } rows[] = {
        {"/kds", "kds"},
        {"/staff/x", "late-catch-all"},
        {"/staff/clients-pro", "clients"},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh table and counter, since an area stays made and would hide which
        // lookup caused it.
        int madeHere = 0;
        const RouteTable fresh = sampleTable(StaffArea::madeOnDemand, &madeHere);
        const auto match = fresh.match(QString::fromUtf8(row.location));
        ASSERT_TRUE(match) << row.location;
        EXPECT_EQ(match->entry->name(), QString::fromUtf8(row.name));
        EXPECT_EQ(madeHere, 1) << row.location;
        fresh.match(QString::fromUtf8(row.location));
        EXPECT_EQ(madeHere, 1) << row.location;
    }
    // The area of this first table is still unmade here, so looking up a name inside it is what
    // raises the count from 0 to 1.
    EXPECT_EQ(table.locationFor("client-detail", {{"id", "7"}}), QStringLiteral("/staff/clients-pro/7"));
    EXPECT_EQ(made, 1);
    // A miss has to go past the area as well, yet it reuses what was made.
    EXPECT_FALSE(table.match(QStringLiteral("/nowhere/at/all/x")));
    EXPECT_EQ(made, 1);

    // The screens shown keep pointing at the entries they were built from.
    const auto again = table.match(QStringLiteral("/auth"));
    ASSERT_TRUE(again);
    // The addresses are compared, not the contents: making the area in between must not move
    // entries that callers already hold.
    EXPECT_EQ(again->entry, auth->entry);
    // A copy of the table shares what was made.
    const RouteTable copy = table;
    EXPECT_EQ(copy.match(QStringLiteral("/staff/clients-pro"))->entry,
              table.match(QStringLiteral("/staff/clients-pro"))->entry);
    EXPECT_EQ(made, 1);
}

TEST(RouteTable, ChecksAnAreaMadeOnDemandWhenItIsMade) {
    // Builds a table with a top-level page named "a" and an area holding one page under the given
    // name: "b" fits, "a" clashes and "" is no valid name. The trouble lies inside the area, so
    // construction alone does not throw.
    const auto table = [](const char* areaName) {
        std::vector<RouteEntry> entries;
        entries.push_back(page("/a", "a"));
        const QString name = QString::fromUtf8(areaName);
        entries.push_back(RouteEntry::shellOnDemand("area", noFrame, [name] {
            std::vector<RouteEntry> area;
            area.push_back(RouteEntry::page("/area/b", name, noPage));
            return area;
        }));
        return RouteTable(std::move(entries));
    };
    EXPECT_NO_THROW(table("b").complete());
    // size() has to make the area before it can answer, which is why it throws for the empty name
    // below.
    EXPECT_EQ(table("b").size(), 2);
    // The same name before the area and inside it: the table is refused once the area is made,
    // by complete() as by the lookup that makes it.
    const RouteTable twice = table("a");
    // The entry before the area answers, so the clash stays unnoticed until complete() forces the
    // area to be made.
    EXPECT_TRUE(twice.match(QStringLiteral("/a")));
    EXPECT_THROW(twice.complete(), RouteTableError);
    EXPECT_THROW(table("a").match(QStringLiteral("/area/b")), RouteTableError);
    EXPECT_THROW(table("").size(), RouteTableError);
}

TEST(RouteTable, RefusesMalformedTables) {
    // Wraps a filler in a callable that builds the table when run, so the exception arises inside
    // EXPECT_THROW and not while the list of cases is set up.
    const auto build = [](auto make) {
        return [make] {
            std::vector<RouteEntry> entries;
            make(entries);
            RouteTable table(std::move(entries));
        };
    };
    // Names are compared across nesting levels, so a page in a shell clashes with one outside it,
    // and two shells may not share a key even when their pages differ. A pattern needs a leading
    // slash, no empty segment, and parameters that are named and distinct.
    const QList<std::pair<const char*, std::function<void()>>> cases = {
        {"duplicate name", build([](auto& e) {
             e.push_back(page("/a", "same"));
             e.push_back(page("/b", "same"));
         })},
        {"duplicate name across a shell", build([](auto& e) {
             std::vector<RouteEntry> inner;
             inner.push_back(page("/b", "same"));
             e.push_back(page("/a", "same"));
             e.push_back(RouteEntry::shell("s", noFrame, std::move(inner)));
         })},
        {"empty name", build([](auto& e) { e.push_back(page("/a", "")); })},
        {"relative pattern", build([](auto& e) { e.push_back(page("a", "a")); })},
        {"empty segment", build([](auto& e) { e.push_back(page("/a//b", "a")); })},
        {"repeated parameter", build([](auto& e) { e.push_back(page("/a/:id/:id", "a")); })},
        {"nameless parameter", build([](auto& e) { e.push_back(page("/a/:", "a")); })},
        {"neither page nor redirect",
         build([](auto& e) { e.push_back(RouteEntry::page("/a", "a", nullptr)); })},
        {"empty shell", build([](auto& e) { e.push_back(RouteEntry::shell("s", noFrame, {})); })},
        {"duplicate shell key", build([](auto& e) {
             std::vector<RouteEntry> one;
             one.push_back(page("/a", "a"));
             std::vector<RouteEntry> two;
             two.push_back(page("/b", "b"));
             e.push_back(RouteEntry::shell("s", noFrame, std::move(one)));
             e.push_back(RouteEntry::shell("s", noFrame, std::move(two)));
         })},
    };
    for (const auto& [label, make] : cases) {
        EXPECT_THROW(make(), RouteTableError) << label;
    }
}

}  // namespace
}  // namespace tavik
