/*
 * Builds the route table the router tests navigate and records the redirects that run. Wrapped
 * guards and the global redirect append to one list before they answer, so a test can compare
 * their exact order. Guards and builders read the fixture's members at the time of the call, which
 * lets a test change the answers after the router exists. A helper flattens nested screen stacks
 * into short strings.
 */
#include "router_fixture.h"

namespace tavik::routing_test {

namespace {

QString shapeOf(const std::vector<RouteScreen>& screens) {
    QStringList parts;
    for (const RouteScreen& screen : screens) {
        // An error is named before anything else, so no entry is needed for a location that
        // matched none.
        if (screen.error) {
            parts.append(QStringLiteral("error"));
        } else if (screen.isShell()) {
            parts.append(screen.entry->name() + u'[' + shapeOf(screen.stack) + u']');
        } else {
            parts.append(screen.entry->name());
        }
    }
    return parts.join(u',');
}

}  // namespace

std::string shape(const std::vector<RouteScreen>& screens) {
    return shapeOf(screens).toStdString();
}

Redirect RouterFixture::logged(const QString& name,
                               std::function<std::optional<QString>(const RouteState&)> rule) {
    // The callable keeps copies of the name and the rule but only a pointer to the fixture. The
    // router is the last member declared, so it is destroyed before the list and flags its guards
    // use.
    return [this, name, rule](const RouteState& state) {
        calls.append(name + u' ' + state.location);
        return rule(state);
    };
}

RouterFixture::RouterFixture() {
    const PageBuilder page = [this](const RouteState& state) {
        // Left unset, the page simply has no widget, which is enough for tests that look at the
        // stacks alone.
        return pageBuilder ? pageBuilder(state) : nullptr;
    };
    const ShellBuilder frame = [this](const RouteState& state, QWidget* navigator) {
        return frameBuilder ? frameBuilder(state, navigator) : nullptr;
    };
    const auto none = [](const RouteState&) -> std::optional<QString> { return std::nullopt; };

    std::vector<RouteEntry> settings;
    settings.push_back(RouteEntry::page("/staff/parametres/informations", "settings-informations", page));
    settings.push_back(RouteEntry::page("/staff/parametres/conges", "settings-conges", page));

    std::vector<RouteEntry> staff;
    staff.push_back(
        RouteEntry::page("/staff", "staff", page).withRedirect(logged("staff", [](const RouteState& s) {
            return s.matchedLocation == u"/staff" ? std::optional<QString>("/staff/dashboard") : std::nullopt;
        })));
    staff.push_back(RouteEntry::page("/staff/dashboard", "staff-dashboard", page));
    // This guard and the one on the mobile page mirror each other through the desktop flag: in
    // either state exactly one lets through, so they redirect once and do not loop.
    staff.push_back(
        RouteEntry::page("/staff/pos", "staff-pos", page).withRedirect(logged("staff-pos", [this](auto&) {
            return desktop ? std::nullopt : std::optional<QString>("/staff/pos/mobile");
        })));
    staff.push_back(RouteEntry::page("/staff/pos/mobile", "staff-pos-mobile", page)
                        .withRedirect(logged("staff-pos-mobile", [this](auto&) {
                            return desktop ? std::optional<QString>("/staff/pos") : std::nullopt;
                        })));
    staff.push_back(RouteEntry::page("/staff/items/create", "staff-item-create", page));
    staff.push_back(RouteEntry::page("/staff/items/:id", "staff-item", page));
    staff.push_back(
        RouteEntry::page("/staff/addition", "staff-addition", page).acceptingExtra<AdditionArgs>());
    // The redirect sits on the shell and so covers both settings pages at once.
    staff.push_back(RouteEntry::shell("settings", frame, std::move(settings))
                        .withRedirect(logged("settings", [this](auto&) {
                            return settingsLocked ? std::optional<QString>("/staff/dashboard") : std::nullopt;
                        })));

    std::vector<RouteEntry> admin;
    admin.push_back(RouteEntry::page("/admin/restos", "admin-restos", page));
    admin.push_back(RouteEntry::page("/admin/restos/:id", "admin-resto", page));

    std::vector<RouteEntry> entries;
    entries.push_back(RouteEntry::page("/auth", "auth", page));
    entries.push_back(RouteEntry::page("/_pin", "pin", page));
    entries.push_back(RouteEntry::shell("staff", frame, std::move(staff)));
    entries.push_back(RouteEntry::shell("admin", frame, std::move(admin)));
    entries.push_back(
        RouteEntry::redirect("/kds", "kds", logged("kds", [](auto&) { return "/staff/dashboard"; })));
    // Its redirect answers nothing and it has no page, so navigating here ends in a NoPage error.
    entries.push_back(RouteEntry::redirect("/quiet", "quiet", none));
    entries.push_back(RouteEntry::redirect("/loop/a", "loop-a", [](auto&) { return "/loop/b"; }));
    entries.push_back(RouteEntry::redirect("/loop/b", "loop-b", [](auto&) { return "/loop/a"; }));
    // Each redirect lowers the number by one: "/chain/5" takes five to settle at "/chain/0", so a
    // test can pick the exact number of redirects.
    entries.push_back(RouteEntry::page("/chain/:n", "chain", page).withRedirect([](const RouteState& s) {
        const int n = s.param("n").toInt();
        return n > 0 ? std::optional<QString>(QStringLiteral("/chain/%1").arg(n - 1)) : std::nullopt;
    }));
    entries.push_back(RouteEntry::redirect("/boom", "boom", [](auto&) -> std::optional<QString> {
        throw std::runtime_error("guard exploded");
    }));

    router_ = std::make_unique<Router>(RouteTable(std::move(entries)));
    router_->setRedirect([this](const RouteState& state) -> std::optional<QString> {
        calls.append(u"global " + state.location);
        return global ? global(state) : std::nullopt;
    });
}

}  // namespace tavik::routing_test
