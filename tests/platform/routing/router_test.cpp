/*
 * Drives a router over the fixture's table and checks what it shows, what its callers are told and
 * when it asks before leaving. A go or a pop yields whether it took place, while a push stays open
 * and yields what its screen is popped with. Navigations are observed as running tasks, so a test
 * can look at the state while a leave guard waits, answer it, and look again. Later tests save,
 * restore and refresh the whole stack and destroy the router with callers still waiting.
 */
#include "router_fixture.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace tavik::routing_test {
namespace {

using Kind = RoutingError::Kind;

class RouterTest : public RouterFixture {
  protected:
    // Goes and checks the navigation was shown.
    void goTo(const QString& location, std::any extra = {}) {
        // An error page counts as shown too, so this also serves for locations that end in an
        // error. It does not suit a navigation held by a leave guard, because the task must be
        // done at once.
        const auto shown = observe(router().go(location, std::move(extra)));
        // In a helper, ASSERT ends the helper alone: the calling test has failed but carries on.
        ASSERT_TRUE(shown.ready());
        ASSERT_TRUE(shown.value());
    }
    const RouteScreen* topScreen() { return router().currentScreen(); }
    // Nothing is returned both for a screen without an error and for no screen at all.
    std::optional<Kind> errorKind() {
        const RouteScreen* screen = topScreen();
        return screen && screen->error ? std::optional(screen->error->kind) : std::nullopt;
    }
};

// The rule of a signed-out session: the sign-in page and paths beginning with "/client" pass, the
// rest is sent to "/auth". The matched location has no query, so a query on the sign-in page makes
// no difference.
std::optional<QString> authOnly(const RouteState& state) {
    if (state.matchedLocation == u"/auth" || state.matchedLocation.startsWith(u"/client")) {
        return std::nullopt;
    }
    return QStringLiteral("/auth");
}

TEST_F(RouterTest, RedirectsGlobalFirstThenEntriesUntilSettled) {
    struct Case {
        const char* label;
        const char* asked;
        std::function<std::optional<QString>(const RouteState&)> global;
        bool desktop;
        bool settingsLocked;
        const char* ends;  // location shown, or the error's location
        std::optional<Kind> error;
    };
    // Five redirects are the limit: "/chain/5" settles, "/chain/6" needs a sixth and fails, and
    // the error keeps the location asked for, not the last one reached. A redirect to the location
    // already reached counts as settled: "/staff/items/1/?a=1" is first normalised to
    // "/staff/items/1?a=1", which is exactly what the global rule answers.
    const QList<Case> cases = {
        {"entry redirect", "/staff", nullptr, true, false, "/staff/dashboard", {}},
        {"redirect-only entry", "/kds", nullptr, true, false, "/staff/dashboard", {}},
        {"guard lets through", "/staff/pos", nullptr, true, false, "/staff/pos", {}},
        {"guard refuses", "/staff/pos", nullptr, false, false, "/staff/pos/mobile", {}},
        {"guards chain", "/staff/pos/mobile", nullptr, true, false, "/staff/pos", {}},
        {"shell redirect", "/staff/parametres/conges", nullptr, true, true, "/staff/dashboard", {}},
        {"five redirects are allowed", "/chain/5", nullptr, true, false, "/chain/0", {}},
        {"a sixth is not", "/chain/6", nullptr, true, false, "/chain/6", Kind::TooManyRedirects},
        {"a loop stops", "/loop/a", nullptr, true, false, "/loop/a", Kind::TooManyRedirects},
        {"global first", "/staff/pos", authOnly, false, false, "/auth", {}},
        {"global for an unmatched location", "/nowhere", authOnly, true, false, "/auth", {}},
        {"global to the same location",
         "/staff/items/1/?a=1",
         [](auto&) { return "/staff/items/1?a=1"; },
         true,
         false,
         "/staff/items/1?a=1",
         {}},
        {"global loop", "/auth",
         [](const RouteState& s) { return s.matchedLocation == u"/auth" ? "/_pin" : "/auth"; }, true, false,
         "/auth", Kind::TooManyRedirects},
        {"redirect-only entry letting through", "/quiet", nullptr, true, false, "/quiet", Kind::NoPage},
        {"throwing redirect", "/boom", nullptr, true, false, "/boom", Kind::RedirectFailed},
        {"unmatched", "/nowhere?x=1", nullptr, true, false, "/nowhere?x=1", Kind::NotFound},
        {"relative", "staff", nullptr, true, false, "staff", Kind::InvalidLocation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All three settings are written for each row, because the router and the fixture live on
        // from the row before.
        global = c.global;
        desktop = c.desktop;
        settingsLocked = c.settingsLocked;
        goTo(QString::fromUtf8(c.asked));
        EXPECT_EQ(router().location(), QString::fromUtf8(c.ends));
        EXPECT_EQ(errorKind(), c.error);
    }
}

TEST_F(RouterTest, EveryRedirectStartsAgainFromTheGlobalOne) {
    global = [](const RouteState& s) -> std::optional<QString> {
        return s.matchedLocation == u"/staff/dashboard" ? std::optional<QString>("/staff/pos") : std::nullopt;
    };
    desktop = false;
    // The entry sends "/staff" to the dashboard, the global rule sends that to "/staff/pos", and
    // with desktop false the guard there sends it to the mobile page. The global rule is asked
    // anew at each of the four locations, before the entry's own redirect.
    goTo("/staff");
    EXPECT_EQ(router().location(), QStringLiteral("/staff/pos/mobile"));
    EXPECT_EQ(calls, (QStringList{"global /staff", "staff /staff", "global /staff/dashboard",
                                  "global /staff/pos", "staff-pos /staff/pos", "global /staff/pos/mobile",
                                  "staff-pos-mobile /staff/pos/mobile"}));

    // The shell's redirect runs before its entry's, the global one before both.
    calls.clear();
    goTo("/staff/parametres/conges");
    // The settings are not locked, so the shell lets through, and its page has no redirect that
    // could add a third line.
    EXPECT_EQ(calls, (QStringList{"global /staff/parametres/conges", "settings /staff/parametres/conges"}));

    const Resolution loop = router().resolve("/loop/a");
    ASSERT_TRUE(loop.error);
    EXPECT_EQ(loop.chain.size(), 7);  // the asked location and six redirects, the last one refused
    EXPECT_EQ(loop.error->title(), QStringLiteral("Trop de redirections"));
    EXPECT_TRUE(loop.error->detail.contains(u"/loop/a → /loop/b → /loop/a"))
        << loop.error->detail.toStdString();
}

TEST_F(RouterTest, GivesMatchedStateToRedirects) {
    // Holds a copy, since the state passed to a redirect by reference need not outlive the call.
    std::optional<RouteState> seen;
    global = [&seen](const RouteState& s) {
        if (s.name == u"staff-item") {
            seen = s;
        }
        return std::nullopt;
    };
    // Redirects see the location normalised, without the slash before the query but with its
    // escapes intact, while parameter and query values come decoded.
    goTo("/staff/items/a%20b%2F1/?tab=x+y&tab=2", AdditionArgs{3});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->location, QStringLiteral("/staff/items/a%20b%2F1?tab=x+y&tab=2"));
    EXPECT_EQ(seen->matchedLocation, QStringLiteral("/staff/items/a%20b%2F1"));
    EXPECT_EQ(seen->pattern, QStringLiteral("/staff/items/:id"));
    EXPECT_EQ(seen->param("id"), QStringLiteral("a b/1"));
    // The key is given twice and the first value wins: "x y", not "2".
    EXPECT_EQ(seen->queryValue("tab"), QStringLiteral("x y"));
    EXPECT_EQ(seen->queryValue("absent"), std::nullopt);
    EXPECT_EQ(seen->extraIf<AdditionArgs>()->table, 3);
    // A redirect runs before there is a screen, so the id is still 0; the state of the shown
    // screen has another one.
    EXPECT_EQ(seen->screenId, 0u);

    const RouteState* current = router().currentState();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->screenId, 0u);
    EXPECT_EQ(current->router, &router());
}

TEST_F(RouterTest, NavigatesByName) {
    const auto shown = observe(router().goNamed("staff-item", {{"id", "a b"}}, {{"tab", "x y"}}));
    ASSERT_TRUE(shown.ready() && shown.value());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/a%20b?tab=x+y"));
    EXPECT_EQ(router().currentState()->param("id"), QStringLiteral("a b"));
    EXPECT_EQ(router().currentState()->queryValue("tab"), QStringLiteral("x y"));

    observe(router().goNamed("staff-item"));  // its parameter is missing
    // A location that cannot be built becomes an error page here, whereas the table's own
    // locationFor throws.
    EXPECT_EQ(errorKind(), Kind::UnknownName);
    observe(router().goNamed("no-such-page"));
    ASSERT_EQ(errorKind(), Kind::UnknownName);
    EXPECT_TRUE(topScreen()->error->detail.contains(u"no-such-page"));
}

TEST_F(RouterTest, ShowsTheErrorPageForUnknownLocations) {
    QSignalSpy changed(&router(), &Router::locationChanged);
    goTo("/staff/nowhere");
    ASSERT_EQ(errorKind(), Kind::NotFound);
    EXPECT_EQ(topScreen()->error->title(), QStringLiteral("Page introuvable"));
    EXPECT_TRUE(topScreen()->error->detail.contains(u"/staff/nowhere"));
    EXPECT_EQ(router().location(), QStringLiteral("/staff/nowhere"));
    // The error page stands alone at the top level and not inside the staff shell, although the
    // location begins with "/staff".
    EXPECT_EQ(shape(router().screens()), "error");
    EXPECT_TRUE(router().navigationState().hasError());
    // One signal for the navigation, and it carries the location asked for even though nothing
    // matched it.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("/staff/nowhere"));
}

TEST_F(RouterTest, ChecksTheKindOfExtraObject) {
    goTo("/staff/addition", AdditionArgs{4});
    EXPECT_EQ(errorKind(), std::nullopt);
    EXPECT_EQ(router().currentState()->extraAs<AdditionArgs>().table, 4);
    // Leaving the extra out is no error for an entry that declares a kind. The exception comes
    // later, when the page insists on the object through extraAs.
    goTo("/staff/addition");
    EXPECT_EQ(errorKind(), std::nullopt);
    EXPECT_THROW(router().currentState()->extraAs<AdditionArgs>(), RoutingException);
    // An int is not the declared kind, so the router shows an error in place of the page.
    goTo("/staff/addition", 4);
    ASSERT_EQ(errorKind(), Kind::UnexpectedExtra);
    EXPECT_EQ(topScreen()->error->title(), QStringLiteral("Paramètres de navigation invalides"));

    // An entry that does not declare a kind reads what it gets, and refuses the wrong kind itself.
    goTo("/staff/items/1", QStringLiteral("texte"));
    EXPECT_EQ(router().currentState()->extraIf<AdditionArgs>(), nullptr);
    // Caught by hand, because the kind carried by the exception is checked as well as its type.
    try {
        router().currentState()->extraAs<AdditionArgs>();
        ADD_FAILURE() << "no exception";
    } catch (const RoutingException& e) {
        EXPECT_EQ(e.error().kind, Kind::UnexpectedExtra);
    }
}

TEST_F(RouterTest, PushedScreensAnswerWhenPopped) {
    goTo("/staff/dashboard");
    EXPECT_FALSE(router().canPop());
    // Two tasks take part: this one stays open while the pushed screen stands and receives the
    // popped value, while the one from pop tells whether a screen went.
    auto answer = observe(router().push("/staff/items/1"));
    EXPECT_FALSE(answer.ready());
    EXPECT_TRUE(router().canPop());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/1"));

    auto popped = observe(router().pop(42));
    ASSERT_TRUE(popped.ready() && popped.value());
    ASSERT_TRUE(answer.ready());
    EXPECT_EQ(std::any_cast<int>(answer.value()), 42);
    EXPECT_EQ(router().location(), QStringLiteral("/staff/dashboard"));
    EXPECT_FALSE(router().canPop());

    // Nothing left to pop.
    auto again = observe(router().pop());
    ASSERT_TRUE(again.ready());
    // Popping the base screen is refused, so the router is not left without a screen.
    EXPECT_FALSE(again.value());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/dashboard"));

    // A typed wait reads another kind of answer as nothing.
    auto typed = observe(router().pushFor<int>("/staff/items/2"));
    observe(router().pop(QStringLiteral("oui")));
    ASSERT_TRUE(typed.ready());
    EXPECT_EQ(typed.value(), std::nullopt);
    auto typedOk = observe(router().pushFor<QString>("/staff/items/2"));
    observe(router().pop(QStringLiteral("oui")));
    ASSERT_TRUE(typedOk.ready());
    EXPECT_EQ(typedOk.value(), QStringLiteral("oui"));

    // Screens that go without being popped answer nothing; so does a pushed error page.
    auto first = observe(router().push("/staff/items/3"));
    auto second = observe(router().pushNamed("admin-resto", {{"id", "9"}}));
    auto lost = observe(router().push("/nowhere"));
    EXPECT_EQ(errorKind(), Kind::NotFound);
    // The error page is on top, so its push receives the 1 as any other screen's would. The two
    // screens below stay until the go to "/auth" drops both at once, and their pushes then yield
    // an empty std::any.
    observe(router().pop(1));
    ASSERT_TRUE(lost.ready());
    EXPECT_EQ(std::any_cast<int>(lost.value()), 1);
    EXPECT_EQ(router().location(), QStringLiteral("/admin/restos/9"));
    goTo("/auth");
    ASSERT_TRUE(first.ready() && second.ready());
    EXPECT_FALSE(first.value().has_value());
    EXPECT_FALSE(second.value().has_value());
}

TEST_F(RouterTest, ShellsKeepTheirOwnStacks) {
    goTo("/staff/parametres/informations");
    // The id tells a kept frame from one built again in the same shape, which the shape string
    // cannot show.
    const quint64 staffId = router().screens().front().id;
    EXPECT_EQ(shape(router().screens()), "staff[settings[settings-informations]]");

    struct Step {
        const char* push;  // empty: pop
        const char* shape;
        const char* location;
    };
    // A push joins a shell only while that shell is on top. "/staff/items/1" lands in staff beside
    // the settings frame; with the item covering it, another settings page opens a second settings
    // frame instead of joining the covered one. Popping therefore returns in exact reverse order,
    // and a shell goes when its last screen is popped.
    const QList<Step> steps = {
        {"/staff/parametres/conges", "staff[settings[settings-informations,settings-conges]]",
         "/staff/parametres/conges"},
        {"/staff/items/1", "staff[settings[settings-informations,settings-conges],staff-item]",
         "/staff/items/1"},
        {"/admin/restos",
         "staff[settings[settings-informations,settings-conges],staff-item],admin[admin-restos]",
         "/admin/restos"},
        {"/admin/restos/4",
         "staff[settings[settings-informations,settings-conges],staff-item],admin[admin-restos,admin-resto]",
         "/admin/restos/4"},
        {"/auth",
         "staff[settings[settings-informations,settings-conges],staff-item],admin[admin-restos,admin-resto],"
         "auth",
         "/auth"},
        {"",
         "staff[settings[settings-informations,settings-conges],staff-item],admin[admin-restos,admin-resto]",
         "/admin/restos/4"},
        {"", "staff[settings[settings-informations,settings-conges],staff-item],admin[admin-restos]",
         "/admin/restos"},
        {"", "staff[settings[settings-informations,settings-conges],staff-item]", "/staff/items/1"},
        {"/staff/parametres/informations",
         "staff[settings[settings-informations,settings-conges],staff-item,settings[settings-informations]]",
         "/staff/parametres/informations"},
        {"", "staff[settings[settings-informations,settings-conges],staff-item]", "/staff/items/1"},
        {"", "staff[settings[settings-informations,settings-conges]]", "/staff/parametres/conges"},
        {"", "staff[settings[settings-informations]]", "/staff/parametres/informations"},
    };
    for (const Step& step : steps) {
        const QString push = QString::fromUtf8(step.push);
        SCOPED_TRACE(push.isEmpty() ? std::string("pop") : step.push);
        if (push.isEmpty()) {
            observe(router().pop());
        } else {
            observe(router().push(push));
        }
        EXPECT_EQ(shape(router().screens()), step.shape);
        EXPECT_EQ(router().location(), QString::fromUtf8(step.location));
        EXPECT_EQ(router().screens().front().id, staffId);  // the base frame stays throughout
    }

    // Going elsewhere in the same shell keeps the frame; going to another shell replaces it.
    observe(router().push("/staff/parametres/conges"));
    // Both the pushed page and the base page go, but the staff frame is common to the old and new
    // locations, so it is kept with its stack cut down to the new page.
    goTo("/staff/items/7");
    EXPECT_EQ(shape(router().screens()), "staff[staff-item]");
    EXPECT_EQ(router().screens().front().id, staffId);
    goTo("/admin/restos");
    EXPECT_NE(router().screens().front().id, staffId);
    // Coming back to staff does not revive the earlier frame: it was dropped on the way to the
    // admin shell, so a new id is expected.
    goTo("/staff/dashboard");
    EXPECT_NE(router().screens().front().id, staffId);
}

TEST_F(RouterTest, GoingWhereItIsKeepsTheBasePage) {
    goTo("/staff/items/1");
    const quint64 page = router().currentState()->screenId;
    QObject owner;
    AskingGuard ask;
    // Set on the base page before the push, so that rebuilding that page would show up as a
    // question.
    router().setLeaveGuard(*router().currentState(), &owner, ask.guard());
    auto pushed = observe(router().push("/staff/items/2"));

    // The pushed screen goes, the base page stays and is not asked whether it may be left.
    goTo("/staff/items/1/");
    // The trailing slash is dropped in parsing, so this go counts as the same location as the base
    // page.
    EXPECT_EQ(shape(router().screens()), "staff[staff-item]");
    EXPECT_EQ(router().currentState()->screenId, page);
    EXPECT_EQ(ask.asked, 0);
    ASSERT_TRUE(pushed.ready());

    // Another query, or an extra object, builds the page anew.
    auto other = observe(router().go("/staff/items/1?tab=2"));
    // Another query means another screen, even for the same entry and id, so the old page is asked
    // and the go waits for the answer.
    EXPECT_EQ(ask.asked, 1);
    ask.answer(true);
    ASSERT_TRUE(other.ready() && other.value());
    const quint64 second = router().currentState()->screenId;
    EXPECT_NE(second, page);
    // The guard went with the screen it was set on, so this go completes at once. The location is
    // unchanged: the extra object alone forces the new screen.
    goTo("/staff/items/1?tab=2", 1);
    EXPECT_NE(router().currentState()->screenId, second);
}

TEST_F(RouterTest, ReplacesTheScreenOnTop) {
    goTo("/staff/dashboard");
    auto first = observe(router().push("/staff/items/1"));
    // Swaps the top screen alone; the dashboard under it stays in the same staff frame.
    const auto replaced = observe(router().replace("/staff/items/2"));
    ASSERT_TRUE(replaced.ready() && replaced.value());
    EXPECT_EQ(shape(router().screens()), "staff[staff-dashboard,staff-item]");
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/2"));
    ASSERT_TRUE(first.ready());  // the replaced screen answers nothing
    EXPECT_FALSE(first.value().has_value());
    EXPECT_EQ(router().navigationState().paths(), (QStringList{"/staff/dashboard", "/staff/items/2"}));

    // Out of the shell, the replacement stands on top of everything; with nothing pushed, it goes.
    observe(router().replace("/auth"));
    // The new page lies outside the staff shell, so the item leaves the inner stack and the page
    // is placed after the frame.
    EXPECT_EQ(shape(router().screens()), "staff[staff-dashboard],auth");
    observe(router().pop());
    // After the pop the dashboard is the sole screen, so replacing it also removes the staff
    // frame, which has nothing left to hold.
    observe(router().replace("/admin/restos"));
    EXPECT_EQ(shape(router().screens()), "admin[admin-restos]");
    EXPECT_FALSE(router().canPop());
}

TEST_F(RouterTest, SavesAndRestoresTheWholeNavigation) {
    goTo("/staff/parametres/informations");
    observe(router().push("/staff/parametres/conges"));
    // The one screen here with an extra object, which shows below whether a restore brings such
    // objects back.
    observe(router().push("/staff/items/5?tab=a+b", AdditionArgs{5}));
    observe(router().push("/admin/restos/2"));
    const std::string before = shape(router().screens());
    const NavigationState saved = router().navigationState();
    EXPECT_EQ(saved.location, QStringLiteral("/admin/restos/2"));
    EXPECT_EQ(saved.paths(), (QStringList{"/staff/parametres/informations", "/staff/parametres/conges",
                                          "/staff/items/5", "/admin/restos/2"}));
    EXPECT_TRUE(saved.hasPushedScreens());
    EXPECT_FALSE(saved.hasError());

    // Through JSON the locations survive; the extra objects are kept in memory only.
    const auto fromJson = NavigationState::fromJson(saved.toJson());
    ASSERT_TRUE(fromJson);
    EXPECT_EQ(fromJson->location, saved.location);
    EXPECT_EQ(fromJson->paths(), saved.paths());
    EXPECT_EQ(fromJson->screens[2].location, QStringLiteral("/staff/items/5?tab=a+b"));
    // A relative screen, an empty list of screens or a missing location gives no state at all, not
    // a partial one.
    EXPECT_FALSE(
        NavigationState::fromJson(QJsonObject{{"location", "/a"}, {"screens", QJsonArray{"relative"}}}));
    EXPECT_FALSE(NavigationState::fromJson(QJsonObject{{"location", "/a"}, {"screens", QJsonArray{}}}));
    EXPECT_FALSE(NavigationState::fromJson(QJsonObject{{"screens", QJsonArray{"/a"}}}));

    // Leaves the saved stack first, so the restore has to build all of it again, nested shells
    // included, from a flat list of locations.
    goTo("/auth");
    router().restore(saved);
    EXPECT_EQ(shape(router().screens()), before);
    EXPECT_EQ(router().location(), QStringLiteral("/admin/restos/2"));
    EXPECT_EQ(router().navigationState().screens[2].location, QStringLiteral("/staff/items/5?tab=a+b"));
    // The restored screens pop in the order they were pushed.
    observe(router().pop());
    // The admin page is gone and the item page is on top, with the extra object kept by the state
    // in memory.
    EXPECT_EQ(router().currentState()->extraIf<AdditionArgs>()->table, 5);
    observe(router().pop());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/parametres/conges"));

    goTo("/auth");
    router().restore(*fromJson);
    EXPECT_EQ(shape(router().screens()), before);
}

TEST_F(RouterTest, RestoresThroughTheRedirects) {
    goTo("/staff/dashboard");
    observe(router().push("/staff/pos"));
    observe(router().push("/staff/items/1"));
    const NavigationState saved = router().navigationState();

    // A pushed screen now sent elsewhere ends the restoration there.
    desktop = false;
    goTo("/auth");
    router().restore(saved);
    // With desktop false, "/staff/pos" would now lead to the mobile page. Neither that page nor
    // the item pushed above it is restored, although nothing redirects the item itself.
    EXPECT_EQ(shape(router().screens()), "staff[staff-dashboard]");

    // A base screen sent elsewhere is restored alone, where it is sent.
    global = authOnly;
    goTo("/auth");
    router().restore(saved);
    // The dashboard is sent to "/auth", and the pushed screens are not put back on top of a base
    // they were not saved with.
    EXPECT_EQ(shape(router().screens()), "auth");
}

TEST_F(RouterTest, RefreshRunsTheRedirectsAgain) {
    goTo("/staff/dashboard");
    auto pushed = observe(router().push("/staff/pos"));
    const std::string before = shape(router().screens());
    const quint64 topId = router().currentState()->screenId;
    QSignalSpy changed(&router(), &Router::screensChanged);

    // Nothing sent elsewhere: nothing is rebuilt.
    router().refresh();
    EXPECT_EQ(changed.size(), 0);
    // The same id proves that the screen was kept and not replaced by an equal one.
    EXPECT_EQ(router().currentState()->screenId, topId);

    // A pushed screen the guard now refuses: the router goes where the guard sends.
    desktop = false;
    router().refresh();
    // The guard's target is shown as by a go: the dashboard underneath goes as well and the push
    // is answered with nothing, all reported as a single change.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(shape(router().screens()), "staff[staff-pos-mobile]");
    ASSERT_TRUE(pushed.ready());
    EXPECT_FALSE(pushed.value().has_value());
    EXPECT_NE(shape(router().screens()), before);

    // A signed-out state sends the error page and everything else to the sign-in page.
    goTo("/nowhere");
    global = authOnly;
    // The error page matched no entry, yet its location still passes through the global redirect,
    // which can lead out of the error.
    router().refresh();
    EXPECT_EQ(router().location(), QStringLiteral("/auth"));
    EXPECT_EQ(errorKind(), std::nullopt);

    // An error page still in error stays as it is.
    global = nullptr;
    goTo("/nowhere");
    // Drops the signals of the steps above, so the count below tells of this refresh alone.
    changed.clear();
    router().refresh();
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(RouterTest, LeaveGuardCanCancelANavigation) {
    goTo("/staff/dashboard");
    QObject page;
    AskingGuard ask;
    router().setLeaveGuard(*router().currentState(), &page, ask.guard());

    auto refused = observe(router().go("/auth"));
    // While the guard waits, the task stays open and the old location holds, so nothing is half
    // changed.
    EXPECT_FALSE(refused.ready());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/dashboard"));
    ask.answer(false);
    ASSERT_TRUE(refused.ready());
    EXPECT_FALSE(refused.value());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/dashboard"));

    // Pushing leaves nothing: the guard is not asked.
    auto answer = observe(router().push("/staff/items/1"));
    EXPECT_EQ(ask.asked, 1);
    observe(router().pop());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/dashboard"));

    auto allowed = observe(router().go("/auth"));
    // A refusal is not remembered and does not use the guard up: the next attempt to leave asks
    // again.
    EXPECT_EQ(ask.asked, 2);
    ask.answer(true);
    ASSERT_TRUE(allowed.ready());
    EXPECT_TRUE(allowed.value());
    EXPECT_EQ(router().location(), QStringLiteral("/auth"));
}

TEST_F(RouterTest, LeaveGuardsOfEveryScreenThatGoesAreAsked) {
    goTo("/staff/dashboard");
    QObject base;
    AskingGuard baseGuard;
    router().setLeaveGuard(*router().currentState(), &base, baseGuard.guard());
    observe(router().push("/staff/items/1"));
    QObject pushed;
    AskingGuard pushedGuard;
    router().setLeaveGuard(*router().currentState(), &pushed, pushedGuard.guard());

    // Popping asks the popped screen only.
    auto pop = observe(router().pop());
    EXPECT_EQ(pushedGuard.asked, 1);
    EXPECT_EQ(baseGuard.asked, 0);
    pushedGuard.answer(false);
    ASSERT_TRUE(pop.ready());
    EXPECT_FALSE(pop.value());

    // Going elsewhere asks the top screen first, then the one under it.
    auto go = observe(router().go("/admin/restos"));
    // The count is 2 because the refused pop left the screen and its guard in place.
    EXPECT_EQ(pushedGuard.asked, 2);
    EXPECT_EQ(baseGuard.asked, 0);
    pushedGuard.answer(true);
    // The base page is asked once the top one has agreed, so a refusal above would have spared it
    // the question. Both must agree before the go completes.
    EXPECT_EQ(baseGuard.asked, 1);
    EXPECT_FALSE(go.ready());
    baseGuard.answer(true);
    ASSERT_TRUE(go.ready());
    EXPECT_TRUE(go.value());

    // A guard whose owner is gone, and a removed guard, are not asked.
    goTo("/staff/dashboard");
    {
        QObject gone;
        router().setLeaveGuard(*router().currentState(), &gone, baseGuard.guard());
    }
    router().setLeaveGuard(*router().currentState(), &base, baseGuard.guard());
    // Setting a null guard for the same screen and owner takes the previous one away.
    router().setLeaveGuard(*router().currentState(), &base, nullptr);
    goTo("/auth");
    // Still 1 from the go to the admin page: neither the guard whose owner was destroyed nor the
    // removed one has run since.
    EXPECT_EQ(baseGuard.asked, 1);

    // A failing guard keeps the screen.
    router().setLeaveGuard(*router().currentState(), &base, []() -> QCoro::Task<bool> {
        // The co_return after the throw is not reached but is needed: it makes the lambda a
        // coroutine, so the exception travels in the task and surfaces where the guard is awaited.
        // Without it the call itself would throw.
        throw std::runtime_error("dialog failed");
        co_return true;
    });
    auto kept = observe(router().go("/staff/dashboard"));
    ASSERT_TRUE(kept.ready());
    EXPECT_FALSE(kept.value());
    EXPECT_EQ(router().location(), QStringLiteral("/auth"));
}

// A guard for going back only: a pop asks it, a change of location made by code does not.
TEST_F(RouterTest, ABackOnlyGuardIsAskedOnlyWhenTheScreenIsPopped) {
    goTo("/staff/dashboard");
    // A second screen is needed, because a base page cannot be popped and its guard would have
    // nothing to answer for.
    observe(router().push("/staff/items/1"));
    QObject page;
    AskingGuard ask;
    router().setLeaveGuard(*router().currentState(), &page, ask.guard(), LeaveGuardScope::backOnly);

    auto pop = observe(router().pop());
    EXPECT_EQ(ask.asked, 1);
    ask.answer(false);
    ASSERT_TRUE(pop.ready());
    EXPECT_FALSE(pop.value());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/1"));

    // This go removes the guarded screen just as the pop would have, yet it completes at once and
    // the count stays at 1.
    auto go = observe(router().go("/admin/restos"));
    ASSERT_TRUE(go.ready());
    EXPECT_TRUE(go.value());
    EXPECT_EQ(ask.asked, 1);
    EXPECT_EQ(router().location(), QStringLiteral("/admin/restos"));
}

TEST_F(RouterTest, NavigationsWaitForAPendingLeaveGuard) {
    goTo("/staff/dashboard");
    QObject page;
    AskingGuard ask;
    router().setLeaveGuard(*router().currentState(), &page, ask.guard());

    auto first = observe(router().go("/auth"));
    // Queued behind the first navigation: it is neither refused nor allowed to overtake.
    auto second = observe(router().go("/admin/restos"));
    EXPECT_EQ(ask.asked, 1);  // asked once at a time
    // The refusal ends the first navigation and starts the second within this very call. The guard
    // has then stored a new question, so the next answer belongs to the second one.
    ask.answer(false);
    ASSERT_TRUE(first.ready());
    EXPECT_FALSE(first.value());
    EXPECT_EQ(ask.asked, 2);  // the second navigation now asks in turn
    ask.answer(true);
    ASSERT_TRUE(second.ready());
    EXPECT_TRUE(second.value());
    EXPECT_EQ(router().location(), QStringLiteral("/admin/restos"));
}

TEST_F(RouterTest, RefreshOverridesAPendingLeaveGuard) {
    goTo("/staff/dashboard");
    QObject page;
    AskingGuard ask;
    router().setLeaveGuard(*router().currentState(), &page, ask.guard());
    auto waiting = observe(router().go("/admin/restos"));
    // Waits behind the first go and has asked nothing yet.
    auto queued = observe(router().go("/staff/items/1"));
    EXPECT_EQ(ask.asked, 1);

    // The session ends: the state-driven redirect applies at once, without asking the page.
    global = authOnly;
    // A refresh does not join the queue, where it would stay behind a question that may go
    // unanswered.
    router().refresh();
    EXPECT_EQ(router().location(), QStringLiteral("/auth"));
    // The queued navigation ran after it, and was sent back to the sign-in page.
    ASSERT_TRUE(queued.ready());
    EXPECT_EQ(router().location(), QStringLiteral("/auth"));

    // The guard answering late changes nothing; navigation goes on even if it never answered.
    global = nullptr;
    goTo("/staff/items/2");
    // This still answers the first go: the dashboard was already gone when the queued one ran, so
    // its guard was not asked again and no newer question replaced the first.
    ask.answer(true);
    ASSERT_TRUE(waiting.ready());
    // The refresh had overridden this navigation, so it reports false although the guard agreed.
    EXPECT_FALSE(waiting.value());
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/2"));
}

TEST_F(RouterTest, DestroyingTheRouterReleasesWhoeverWaits) {
    goTo("/staff/dashboard");
    auto pushed = observe(router().push("/staff/items/1"));
    QObject page;
    AskingGuard ask;
    router().setLeaveGuard(*router().currentState(), &page, ask.guard());
    auto guarded = observe(router().go("/auth"));
    auto queued = observe(router().go("/admin/restos"));
    // Three callers wait in different ways: a push for its pop, a go for its guard, and a go
    // queued behind that one. The destruction itself releases the first and the last. The
    // fixture's router() must not be used from here on, as it dereferences the emptied pointer.
    router_.reset();
    ASSERT_TRUE(pushed.ready());
    EXPECT_FALSE(pushed.value().has_value());
    ASSERT_TRUE(queued.ready());
    EXPECT_FALSE(queued.value());
    // The held go is suspended in the guard's question, so it ends when that is answered. By then
    // there is no router left to navigate, and a yes still yields false.
    ask.answer(true);
    ASSERT_TRUE(guarded.ready());
    EXPECT_FALSE(guarded.value());
}

}  // namespace
}  // namespace tavik::routing_test
