/*
 * Drives a RouterView through the fixture's router and checks the widgets it ends up holding: the
 * page shown, the frames and navigators around it, and the moment each is deleted. Pages and
 * frames come from two builders installed in the constructor, and tests tell them apart by object
 * name, which for pages is the route name. Navigation goes through goTo, or through the router
 * directly when the result or a pending guard matters. Replaced widgets wait for deferred
 * deletion, so tests flush it before expecting a QPointer to be null.
 */
#include "platform/routing/router_view.h"
#include "platform/routing/route_error_page.h"
#include "router_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace tavik::routing_test {
namespace {

// A page that shows its location; its leave guard asks the test.
class TestPage : public QLabel {
  public:
    TestPage(const RouteState& state, AskingGuard* ask) : QLabel(state.location) {
        setObjectName(state.name);
        // Without an asker the page registers no guard, so leaving it never waits for an answer.
        if (ask != nullptr) {
            state.router->setLeaveGuard(state, this, ask->guard());
        }
    }
};

class RouterViewTest : public RouterFixture {
  protected:
    RouterViewTest() {
        pageBuilder = [this](const RouteState& state) -> QWidget* {
            if (state.name == u"staff-addition") {
                // Reads the extra it needs: none is the caller's error.
                return new QLabel(QString::number(state.extraAs<AdditionArgs>().table));
            }
            // Building nothing is a case under test: the view must answer it with an error page.
            if (state.name == u"chain") {
                return nullptr;
            }
            // The nested go() runs before this builder has returned, and a page for the old
            // location is still returned afterwards. The view must not leave that outdated page on
            // show.
            if (state.name == u"settings-conges" && state.queryValue("ailleurs")) {
                // A page that sends elsewhere as soon as it is built.
                observe(state.router->go(*state.queryValue("ailleurs")));
            }
            return new TestPage(state, state.name == u"staff-item" ? &ask : nullptr);
        };
        // Adding the navigator to the layout makes it a child of the frame, so deleting the frame
        // also deletes the navigator and the pages inside it.
        frameBuilder = [this](const RouteState&, QWidget* navigator) -> QWidget* {
            ++framesBuilt;
            auto* frame = new QWidget;
            auto* layout = new QVBoxLayout(frame);
            layout->addWidget(new QLabel(QStringLiteral("cadre")));
            layout->addWidget(navigator);
            return frame;
        };
        view = std::make_unique<RouterView>(&router());
        view->resize(400, 300);
        // isVisible() is true only when the ancestors are shown too, so the visibility checks need
        // the view itself on screen.
        view->show();
    }
    ~RouterViewTest() override {
        // The view goes first, while the router and the asker still exist, and the flush then runs
        // whatever deletions are still queued.
        view.reset();
        flushDeletes();
    }
    // A null receiver with this event type delivers the pending deleteLater() calls of all objects
    // in this thread, without running an event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Only for navigations that finish at once: leaving a guarded page would still be waiting for
    // its answer and fail here. The assertion returns from this helper alone, so the calling test
    // carries on.
    void goTo(const QString& location, std::any extra = {}) {
        const auto shown = observe(router().go(location, std::move(extra)));
        ASSERT_TRUE(shown.ready());
    }
    QString errorTitle() const {
        // A page without this label gives an empty string, so a comparison with the expected title
        // fails instead of dereferencing null.
        auto* title = view->currentPage()->findChild<QLabel*>(QStringLiteral("routeErrorTitle"));
        return title ? title->text() : QString();
    }
    QString errorDetail() const {
        auto* detail = view->currentPage()->findChild<QLabel*>(QStringLiteral("routeErrorDetail"));
        return detail ? detail->text() : QString();
    }

    AskingGuard ask;
    int framesBuilt = 0;
    std::unique_ptr<RouterView> view;
};

TEST_F(RouterViewTest, ReplacesThePageAndKeepsTheFrame) {
    QSignalSpy located(&router(), &Router::locationChanged);
    goTo("/staff/dashboard");
    QPointer<QWidget> dashboard = view->currentPage();
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->objectName(), QStringLiteral("staff-dashboard"));
    EXPECT_TRUE(dashboard->isVisible());
    // currentWidget() is the outermost widget, here the frame, while currentPage() is the page
    // nested inside it.
    QPointer<QWidget> frame = view->currentWidget();
    auto* navigator = frame->findChild<QStackedWidget*>(QStringLiteral("staff"));
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->currentWidget(), dashboard);

    // Both pages sit in the same shell, so only the navigator's content changes and the frame is
    // not built again.
    goTo("/staff/pos");
    flushDeletes();
    EXPECT_FALSE(dashboard);  // the old page is gone
    EXPECT_EQ(view->currentWidget(), frame);
    EXPECT_EQ(framesBuilt, 1);
    EXPECT_EQ(navigator->count(), 1);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("staff-pos"));
    EXPECT_TRUE(view->currentPage()->isVisible());

    // The page shown, asked again, stays as it is.
    QPointer<QWidget> pos = view->currentPage();
    goTo("/staff/pos");
    flushDeletes();
    EXPECT_EQ(view->currentPage(), pos);

    // Another shell needs its own frame, the second one built. The signal count is 3 because
    // asking for the page already shown emitted nothing.
    goTo("/admin/restos");
    flushDeletes();
    EXPECT_FALSE(frame);
    EXPECT_EQ(framesBuilt, 2);
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(located.size(), 3);
    EXPECT_EQ(located.last().at(0).toString(), QStringLiteral("/admin/restos"));
}

// A page replaced just before the view goes is still waiting for its deferred deletion: it goes
// with the view rather than on a later turn of the event loop, after what it reads is gone.
TEST_F(RouterViewTest, APageReplacedJustBeforeTheViewGoesGoesWithIt) {
    goTo("/staff/dashboard");
    QPointer<QWidget> dashboard = view->currentPage();
    QPointer<QWidget> frame = view->currentWidget();
    goTo("/admin/restos");
    ASSERT_TRUE(dashboard && frame);  // retired, not deleted yet
    view.reset();
    EXPECT_FALSE(dashboard);
    EXPECT_FALSE(frame);
}

TEST_F(RouterViewTest, StacksPushedPagesWhereTheyBelong) {
    goTo("/staff/parametres/informations");
    QPointer<QWidget> informations = view->currentPage();
    QPointer<QWidget> staffFrame = view->currentWidget();
    auto* settings = staffFrame->findChild<QStackedWidget*>(QStringLiteral("settings"));
    ASSERT_NE(settings, nullptr);

    // This page shares the settings shell, so it is stacked in that inner navigator rather than on
    // the view.
    auto conges = observe(router().push("/staff/parametres/conges"));
    EXPECT_EQ(settings->count(), 2);
    EXPECT_EQ(settings->currentWidget(), view->currentPage());
    EXPECT_TRUE(informations && !informations->isVisible());  // kept under the pushed page

    // This location lies outside the staff shell, so it is stacked on the view itself, hiding the
    // whole staff frame but keeping it alive.
    auto restos = observe(router().push("/admin/restos/3"));
    EXPECT_EQ(view->count(), 2);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("admin-resto"));
    EXPECT_TRUE(view->currentPage()->isVisible());
    EXPECT_FALSE(staffFrame->isVisible());

    QPointer<QWidget> pushed = view->currentPage();
    // The value given to pop() completes the result returned by the matching push().
    observe(router().pop(QStringLiteral("fait")));
    flushDeletes();
    EXPECT_FALSE(pushed);
    ASSERT_TRUE(restos.ready());
    EXPECT_EQ(std::any_cast<QString>(restos.value()), QStringLiteral("fait"));
    EXPECT_EQ(view->count(), 1);
    EXPECT_TRUE(staffFrame->isVisible());
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("settings-conges"));

    // Restoring a saved navigation builds the same stacks again.
    observe(router().push("/staff/items/8"));
    // Saved with three levels in place: two settings pages, then the item above their frame in the
    // staff navigator.
    const NavigationState saved = router().navigationState();
    auto leaving = observe(router().go("/auth"));
    ask.answer(true);  // the item's guard lets it go
    ASSERT_TRUE(leaving.ready() && leaving.value());
    flushDeletes();
    EXPECT_FALSE(staffFrame);
    router().restore(saved);
    // The earlier frame and its navigators were deleted, so the old settings pointer dangles and
    // everything is looked up again.
    auto* frame = view->currentWidget();
    auto* staff = frame->findChild<QStackedWidget*>(QStringLiteral("staff"));
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->count(), 2);  // the settings frame, then the item
    auto* restored = frame->findChild<QStackedWidget*>(QStringLiteral("settings"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->count(), 2);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("staff-item"));
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(), QStringLiteral("/staff/items/8"));
}

// A plain QStackedWidget takes the largest minimum size among all its pages. Here the hint must
// follow the current page only: 500, then the pushed label's smaller width, then 500 again after
// the pop.
TEST_F(RouterViewTest, APageKeptUnderThePushedOneDoesNotHoldItsShellWider) {
    goTo("/staff/parametres/informations");
    QPointer<QWidget> informations = view->currentPage();
    informations->setMinimumWidth(500);  // laid out wide when it was shown
    auto* settings = view->currentWidget()->findChild<QStackedWidget*>(QStringLiteral("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->minimumSizeHint().width(), 500);

    auto conges = observe(router().push("/staff/parametres/conges"));
    ASSERT_EQ(settings->count(), 2);
    const int shown = view->currentPage()->minimumSizeHint().width();
    EXPECT_LT(shown, 500);
    EXPECT_EQ(settings->minimumSizeHint().width(), shown);

    observe(router().pop());
    flushDeletes();
    EXPECT_EQ(settings->minimumSizeHint().width(), 500);
}

TEST_F(RouterViewTest, APageMayNavigateWhileItIsBuilt) {
    goTo("/staff/dashboard");
    // The conges builder goes to /staff/items/3 while the first navigation is still being shown.
    // The later target wins, and no settings navigator remains in the tree.
    goTo("/staff/parametres/conges?ailleurs=/staff/items/3");
    flushDeletes();
    EXPECT_EQ(router().location(), QStringLiteral("/staff/items/3"));
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("staff-item"));
    EXPECT_EQ(view->currentWidget()->findChild<QStackedWidget*>(QStringLiteral("settings")), nullptr);
}

TEST_F(RouterViewTest, ShowsErrorPagesInFrench) {
    // The query is part of the location quoted in the message.
    goTo("/inconnue?x=1");
    ASSERT_NE(qobject_cast<RouteErrorPage*>(view->currentPage()), nullptr);
    EXPECT_EQ(errorTitle(), QStringLiteral("Page introuvable"));
    EXPECT_EQ(errorDetail(), QStringLiteral("Aucune page ne correspond à « /inconnue?x=1 »."));

    // A page refusing its extra object, or building nothing, shows an error page, not a crash.
    goTo("/staff/addition");
    EXPECT_EQ(errorTitle(), QStringLiteral("Paramètres de navigation invalides"));
    // With its extra supplied the same route builds normally, and the label shows the table
    // number, 12.
    goTo("/staff/addition", AdditionArgs{12});
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(), QStringLiteral("12"));
    goTo("/chain/0");
    EXPECT_EQ(errorTitle(), QStringLiteral("Impossible d'afficher la page"));

    goTo("/loop/a");
    EXPECT_EQ(errorTitle(), QStringLiteral("Trop de redirections"));
    EXPECT_TRUE(errorDetail().contains(u"/loop/a")) << errorDetail().toStdString();

    // The application may bring its own error page.
    view->setErrorPageBuilder([](const RouteState& state, const RoutingError& error) {
        auto* page = new QLabel(error.title() + u' ' + state.location);
        page->setObjectName(QStringLiteral("appError"));
        return page;
    });
    // The custom builder joins the error's title and the location with a space, which gives the
    // text expected below.
    goTo("/ailleurs");
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("appError"));
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentPage())->text(),
              QStringLiteral("Page introuvable /ailleurs"));
}

TEST_F(RouterViewTest, PageGuardKeepsItUntilTheUserAgrees) {
    goTo("/staff/items/1");
    QPointer<QWidget> item = view->currentPage();
    // The result stays pending until the guard is answered; a refusal completes it with false, not
    // with an error.
    auto refused = observe(router().go("/staff/dashboard"));
    ASSERT_TRUE(ask.waiting());
    ask.answer(false);
    ASSERT_TRUE(refused.ready());
    EXPECT_FALSE(refused.value());
    // Flushing first proves that the refused navigation had not queued the page for deletion.
    flushDeletes();
    EXPECT_TRUE(item);
    EXPECT_EQ(view->currentPage(), item);

    // The earlier refusal is not remembered: the guard is asked again, and this time the page is
    // replaced.
    auto allowed = observe(router().go("/staff/dashboard"));
    ask.answer(true);
    ASSERT_TRUE(allowed.ready());
    flushDeletes();
    EXPECT_FALSE(item);
    EXPECT_EQ(view->currentPage()->objectName(), QStringLiteral("staff-dashboard"));
}

}  // namespace
}  // namespace tavik::routing_test
