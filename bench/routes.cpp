// Route resolution over a table shaped like the application's: 150 entries, a staff shell holding
// a settings shell, a publisher shell and a customer shell, fixed segments competing with
// parameters.

#include "platform/routing/router.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

namespace {

using namespace tavik;

// Page builder for every page entry of the table. Returning no widget keeps the figures to
// matching, redirects and the router's own bookkeeping, and lets the benchmarks run without a
// QApplication.
QWidget* noPage(const RouteState&) {
    return nullptr;
}
// The same for shells: the child it is given is null too, since it comes from noPage, so there is
// nothing to wrap or own.
QWidget* noFrame(const RouteState&, QWidget*) {
    return nullptr;
}

// Four entries per area: the list, a fixed page standing before the detail, the detail, an edit.
void addArea(std::vector<RouteEntry>& entries, const QString& prefix) {
    // Makes a route name from the path, so "/staff/zone3" gives "staff-zone3" and its detail
    // "staff-zone3-detail". Distinct prefixes therefore give distinct names.
    const QString name = QString(prefix).mid(1).replace(u'/', u'-');
    entries.push_back(RouteEntry::page(prefix, name, noPage));
    entries.push_back(RouteEntry::page(prefix + u"/create", name + u"-create", noPage));
    entries.push_back(RouteEntry::page(prefix + u"/:id", name + u"-detail", noPage));
    entries.push_back(RouteEntry::page(prefix + u"/:id/modifier", name + u"-modifier", noPage));
}

// Four entries per area give 12 for settings, 104 for staff, 20 for admin and 8 for client. With
// the five single pages and the redirect that makes 150, the number table() checks; the four
// shells are not part of it.
RouteTable buildTable() {
    std::vector<RouteEntry> settings;
    for (int i = 0; i < 3; ++i) {
        addArea(settings, QStringLiteral("/staff/parametres/section%1").arg(i));
    }
    std::vector<RouteEntry> staff;
    for (int i = 0; i < 26; ++i) {
        addArea(staff, QStringLiteral("/staff/zone%1").arg(i));
    }
    // Added after the 26 staff areas, so the settings pages stand at the end of the staff shell.
    // The nested_shell_last case below looks for one of them.
    staff.push_back(RouteEntry::shell("settings", noFrame, std::move(settings)));
    std::vector<RouteEntry> admin;
    for (int i = 0; i < 5; ++i) {
        addArea(admin, QStringLiteral("/admin/zone%1").arg(i));
    }
    std::vector<RouteEntry> client;
    for (int i = 0; i < 2; ++i) {
        addArea(client, QStringLiteral("/client/zone%1").arg(i));
    }
    std::vector<RouteEntry> entries;
    for (const char* path : {"/_bootstrap", "/auth", "/_pin", "/onboarding", "/cfd"}) {
        entries.push_back(RouteEntry::page(QString::fromUtf8(path), QString::fromUtf8(path).mid(1), noPage));
    }
    entries.push_back(RouteEntry::shell("client", noFrame, std::move(client)));
    entries.push_back(RouteEntry::shell("staff", noFrame, std::move(staff)));
    entries.push_back(RouteEntry::shell("admin", noFrame, std::move(admin)));
    // Its target is the first staff area's list, which has to exist for the two_redirects case to
    // end on a page.
    entries.push_back(RouteEntry::redirect("/kds", "kds", [](const RouteState&) { return "/staff/zone0"; }));
    return RouteTable(std::move(entries));
}

// Built on the first call and kept until the program ends, so all benchmarks share one table and
// none of them times its construction.
const RouteTable& table() {
    static const RouteTable built = [] {
        // Turned off before the table is built, so debug messages of the routing do not weigh on
        // the measures.
        QLoggingCategory::setFilterRules(QStringLiteral("tavik.routing.debug=false"));
        RouteTable t = buildTable();
        // Stops the program when a change to buildTable() alters the size, since the figures would
        // no longer be for the table described.
        if (t.size() != 150) {
            std::abort();
        }
        return t;
    }();
    return built;
}

void BM_Match(benchmark::State& state, const char* location) {
    // Fetched before the loop, like the text below, so neither building the table nor converting
    // the location is timed.
    const RouteTable& routes = table();
    const QString text = QString::fromUtf8(location);
    for (auto _ : state) {
        auto match = routes.match(text);
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK_CAPTURE(BM_Match, first, "/_bootstrap");
BENCHMARK_CAPTURE(BM_Match, shell_detail, "/staff/zone13/4521?tab=infos");
BENCHMARK_CAPTURE(BM_Match, nested_shell_last, "/staff/parametres/section2/x%20y/modifier");
BENCHMARK_CAPTURE(BM_Match, last_admin, "/admin/zone4/99/modifier");
// No entry fits: below a staff zone the longest pattern ends at /:id/modifier, and this path goes
// one segment deeper.
BENCHMARK_CAPTURE(BM_Match, unmatched, "/staff/zone21/1/2/3");

// The global redirect of a signed-in user, then the entry's guard, as every navigation runs them.
void BM_Resolve(benchmark::State& state, const char* location) {
    Router router(table());
    // An empty result lets the navigation go on. For "/kds" this callback returns nothing, and it
    // is the entry's own redirect that leads to /staff/zone0.
    router.setRedirect([](const RouteState& s) -> std::optional<QString> {
        if (s.matchedLocation.startsWith(u"/client")) {
            return std::nullopt;
        }
        return s.matchedLocation == u"/auth" ? std::optional<QString>("/staff/zone0") : std::nullopt;
    });
    const QString text = QString::fromUtf8(location);
    for (auto _ : state) {
        auto resolution = router.resolve(text);
        benchmark::DoNotOptimize(resolution);
    }
}
BENCHMARK_CAPTURE(BM_Resolve, detail, "/staff/zone13/4521?tab=infos");
BENCHMARK_CAPTURE(BM_Resolve, two_redirects, "/kds");
BENCHMARK_CAPTURE(BM_Resolve, unmatched, "/nulle-part");

// A whole navigation without a view: resolve, build the screens, replace them, notify.
void BM_GoPushPop(benchmark::State& state) {
    Router router(table());
    for (auto _ : state) {
        // Each iteration ends with the pushed page popped again, so the stack does not grow with
        // the number of iterations and later ones cost the same as the first.
        router.go(QStringLiteral("/staff/zone3/12"));
        router.push(QStringLiteral("/staff/parametres/section1/create"));
        router.pop();
    }
}
BENCHMARK(BM_GoPushPop);

}  // namespace

BENCHMARK_MAIN();
