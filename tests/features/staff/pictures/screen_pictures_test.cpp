// The screens that fill long lists and card grids, pictured with fixed data and compared pixel for
// pixel with their reference pictures: a change that makes them quicker to build or refill leaves
// what they show as it was.
#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/offline/offline_status_controller.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/utils/json.h"
#include "core/ws/dispatch/ws_server_dispatch_handler.h"
#include "core/ws/dispatch/ws_service_dispatch_providers.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/cfd/models/cfd_snapshot.h"
#include "features/staff/cfd/widgets/cfd_cart_view.h"
#include "features/staff/etablissement/pages/employes_terminaux_page.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/exploitation/models/resume_table_recap.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/state/addition_encaissement_notifier.h"
#include "features/staff/exploitation/state/bill_overview_provider.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"
#include "features/staff/kds/widgets/kds_card_strip.h"
#include "features/staff/service/widgets/service_dispatch_view.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// One moment in UTC, so the pictures depend neither on the machine's time zone nor on the day. The
// catalogue's created and updated dates use it, and the accounts test also sets its fake clock to
// it, which keeps the devices' ages constant.
const QDateTime kPictureStamp(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC);

// Grants the rights over the card, availability, employees and devices, for the catalogue and the
// accounts pages. The set comes from a task, so a page may be drawn once before the rights arrive,
// and tests that depend on them wait for their effect.
class PictureManager : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::productsManage, PermissionCode::productsDisponibility,
                                PermissionCode::usersManage, PermissionCode::devicesManage};
    }
};

// Manages the card but may not change what is available: the switches show disabled.
class PictureCardEditor : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::productsManage};
    }
};

// Gives the bill page a settled signed-out state at once. The base class's build is replaced and
// not called, so nothing it would do to find a session runs during a picture.
class PictureSignedOut : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateUnauthenticated{}; }
};

// The pictures show the till online: the stand-in address refuses connections, and a request
// failing there would otherwise turn the till offline (its banner and offline button) at a moment
// that depends on the machine's load.
class PictureOnline : public OfflineStatusController {
  public:
    PictureOnline() : OfflineStatusController([](Ref&) { return QUrl(); }) {}
    // False means the till is not offline. As this replaces the base build without calling it, the
    // state starts here and does not come from a probe of the network.
    bool build(Ref&) override { return false; }
};

// Holds the one window and the one container a test works with. A test that loops over several
// cases must put a fresh window in place before it calls host again: host adds a layout to the
// window and swaps the container.
class ScreenPicturesTest : public ::testing::Test {
  protected:
    // Both settings outlast a test, so they are set again before each one. Without reduced motion
    // a picture could catch an animation halfway, and another theme would change the colours of
    // the whole picture.
    void SetUp() override {
        setReduceMotion(true);
        applyAppTheme(AppTheme::light());
    }
    // A window of that size holding `screen`, shown.
    template <class W>
    W* host(std::unique_ptr<ProviderContainer> scoped, W* screen, QSize size) {
        // The container of the previous case, if there was one, is destroyed by this assignment.
        // Its window must already be gone by then, or its widgets would outlive the providers they
        // read.
        container = std::move(scoped);
        window->resize(size);
        // Null is allowed: the table summary and the customer cart are given their data directly
        // and need no providers.
        if (container) {
            provideScope(window.get(), container->scope());
        }
        // Qt accepts one layout per widget. On a window that already had one, this second layout
        // would be refused and the screen would not be laid out.
        auto* column = new QVBoxLayout(window.get());
        // Without margins the screen gets the whole window, so a case of 390 by 844 really lays
        // the page out 390 pixels wide.
        column->setContentsMargins(0, 0, 0, 0);
        // From here the window owns the screen, and replacing the window deletes it. The pointer
        // that host returns is good until then.
        screen->setParent(window.get());
        column->addWidget(screen);
        // Pictured as a pointer user sees the screen: no focus ring from an earlier test's keys.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Sent directly rather than posted, so it has been handled before the window is shown and
        // first painted.
        QApplication::sendEvent(window.get(), &press);
        window->show();
        test::flushEvents();
        return screen;
    }

    // Members are destroyed in reverse order, so the window, declared after this, goes first and
    // its widgets can still reach their providers as they go. Swapping the two declarations would
    // break that.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

// Four categories of five products, enough to make the list scroll. The values follow from the
// product's number, so two calls give equal cards, which the reload in the catalogue test relies
// on.
QList<catalogue::CatalogueCategorie> pictureCard() {
    const QStringList names{u"Burger maison"_s, u"Pizza reine"_s,  u"Salade César aux croûtons et copeaux"_s,
                            u"Tiramisu"_s,      u"Côte de bœuf"_s, u"Limonade"_s};
    QList<catalogue::CatalogueCategorie> card;
    for (int k = 0; k < 4; ++k) {
        catalogue::CatalogueCategorie categorie{.id = u"c-"_s + QString::number(k),
                                                .libelle = u"Catégorie "_s + QString::number(k),
                                                .createdAt = kPictureStamp,
                                                .updatedAt = kPictureStamp};
        for (int i = 0; i < 5; ++i) {
            // The product's number across the whole card, 0 to 19, which keeps ids and labels
            // unique although the six names repeat. For k = 1 and i = 2 it is 7: "Pizza reine 7"
            // at 15.50, available and not a menu. Number 12 is "Burger maison 12" at 8.50,
            // unavailable and a menu.
            const int n = k * 5 + i;
            categorie.items.append({.id = u"p-"_s + QString::number(n),
                                    .nom = names[n % names.size()] + u' ' + QString::number(n),
                                    .prix = 8.5 + n % 12,
                                    .disponible = n % 3 != 0,
                                    .idResto = u"r1"_s,
                                    .createdAt = kPictureStamp,
                                    .updatedAt = kPictureStamp,
                                    .isMenu = n % 4 == 0});
        }
        card.append(std::move(categorie));
    }
    return card;
}

// Pictures the page at its head, at the end of its list and at its head again after a reload. The
// list's picture is taken twice under one name, so the reloaded list must match the same reference
// as the first one.
TEST_F(ScreenPicturesTest, TheCatalogueShowsAsBefore) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        // Deletes the page of the previous size while its container is still alive; host replaces
        // the container afterwards.
        window = std::make_unique<QWidget>();
        auto scoped = std::make_unique<ProviderContainer>(std::vector<Override>{
            catalogue::catalogueProvider.overrideWith(
                [](Ref&) -> QCoro::Task<QList<catalogue::CatalogueCategorie>> { co_return pictureCard(); }),
            currentRestoInfoProvider.overrideWithValue(std::nullopt),
            currentRestoIdProvider.overrideWithValue(u"r1"_s),
            currentPermissionsProvider.overrideWith([] { return std::make_shared<PictureManager>(); }),
        });
        // Taken on a line of its own because the next one moves the pointer away, and the order in
        // which a call's arguments are prepared is not fixed. Moving the unique_ptr leaves the
        // container itself where it is, so the scope stays good.
        const Scope scope = scoped->scope();
        auto* page = host(std::move(scoped), new catalogue::StaffCataloguePage(scope), size);
        // The card comes from a task, so the page is ready for a picture once its first product is
        // on it.
        ASSERT_TRUE(test::waitForText(page, u"Burger maison 0"_s));
        const QString name = u"catalogue_"_s + QString::number(size.width());
        // A guarded pointer: it turns null if the page replaces its list while events run, and the
        // checks below then stop the test instead of reading a deleted widget.
        QPointer list = page->findChild<QScrollArea*>(u"categoryList"_s);
        ASSERT_NE(list, nullptr);
        // Rows are built as they come into view, so the scroll bar's handle measures the rows not
        // built yet at the height of those seen: everything left of it is compared.
        const QRect bar(list->verticalScrollBar()->mapTo(window.get(), QPoint(0, 0)),
                        list->verticalScrollBar()->size());
        // In the window's coordinates, from its left edge to the scroll bar and over its full
        // height, so what stands above the list is compared as well.
        const QRect content(0, 0, bar.x(), window->height());
        const QRect listContent(0, 0, list->verticalScrollBar()->x(), list->height());
        EXPECT_TRUE(test::expectSamePicture(window.get(), name, content));
        EXPECT_TRUE(test::expectSamePicture(list, name + u"_list"_s, listContent));
        // Further down the list, at its end (the end moves as the rows there are built and
        // measured, as a user dragging the bar down sees it); then back at its head after a reload
        // of the same card.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(list) << "list went while the events ran";
            // Read before the jump and compared after the events have run. If the maximum has
            // moved, rows were built and measured on the way and the bar is no longer at the end,
            // so the loop goes again, at most twenty times.
            const int end = list->verticalScrollBar()->maximum();
            list->verticalScrollBar()->setValue(end);
            test::flushEvents();
            ASSERT_TRUE(list) << "list went while the events ran";
            if (list->verticalScrollBar()->maximum() == end) {
                break;
            }
        }
        // On a phone the names wrap and the rows not built yet are guessed at the height of those
        // seen, so the end is reached a few pixels apart: the end is compared on the desktop.
        if (size.width() >= 1280) {
            EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_end"_s, content));
        }
        ASSERT_TRUE(list) << "list went while the events ran";
        list->verticalScrollBar()->setValue(0);
        // Makes the provider run its override again, which returns an equal card. The page
        // therefore goes through a real reload with nothing new to show.
        container->scope().invalidate(catalogue::catalogueProvider);
        test::flushEvents();
        // Looked up again because the reload may have put another list widget in place of the
        // former one.
        list = page->findChild<QScrollArea*>(u"categoryList"_s);
        EXPECT_TRUE(test::expectSamePicture(list, name + u"_list"_s, listContent));
    }
}

// The widget that shows an accessible element (its own, or the nearest one above it), and the
// element's middle there.
QWidget* shownBy(QAccessibleInterface* element) {
    // Starts with the element itself. An element without a QObject, such as one drawn by its
    // parent widget, yields null in the cast and the walk goes on upwards. A null element, or a
    // chain without a widget, ends in nullptr.
    for (QAccessibleInterface* up = element; up; up = up->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(up->object())) {
            return widget;
        }
    }
    return nullptr;
}

// An accessible element gives its rectangle in screen coordinates, whereas QTest expects positions
// inside the widget that receives the event, hence the mapping. The widget should be the one
// shownBy found for the same element.
QPoint middleIn(QWidget* widget, QAccessibleInterface* element) {
    return widget->mapFromGlobal(element->rect().center());
}

// The rows' switch and more button under the pointer, pressed, with the keyboard focus, and the
// switches of one who may not change what is available.
TEST_F(ScreenPicturesTest, TheCatalogueRowControlsShowAsBefore) {
    // The flag picks the permissions and the set of reference pictures. The keyboard part runs for
    // true alone, since a disabled switch cannot take the focus.
    for (const bool mayChangeDispo : {true, false}) {
        SCOPED_TRACE(mayChangeDispo);
        window = std::make_unique<QWidget>();
        auto scoped = std::make_unique<ProviderContainer>(std::vector<Override>{
            catalogue::catalogueProvider.overrideWith(
                [](Ref&) -> QCoro::Task<QList<catalogue::CatalogueCategorie>> { co_return pictureCard(); }),
            currentRestoInfoProvider.overrideWithValue(std::nullopt),
            currentRestoIdProvider.overrideWithValue(u"r1"_s),
            currentPermissionsProvider.overrideWith(
                [mayChangeDispo]() -> std::shared_ptr<CurrentPermissionsNotifier> {
                    // The two branches make pointers of different types, so the lambda has to
                    // spell out the base type it returns.
                    if (mayChangeDispo) {
                        return std::make_shared<PictureManager>();
                    }
                    return std::make_shared<PictureCardEditor>();
                }),
        });
        const Scope scope = scoped->scope();
        auto* page = host(std::move(scoped), new catalogue::StaffCataloguePage(scope), QSize(1280, 800));
        // Qt gives the keyboard focus within the active window, so the focus checks further down
        // depend on this.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(test::waitForText(page, u"Burger maison 0"_s));
        QPointer<QWidget> row;
        ASSERT_TRUE(test::waitUntil([&] {
            // Product 1 is in the first category, near the head of the list, and is available, as
            // 1 % 3 is not 0; product 0 is not. The search is repeated because the rows may still
            // be on their way in while events run.
            row = test::findByText(page, u"Pizza reine 1"_s);
            return row != nullptr;
        }));
        QAccessibleInterface* dispo = test::findAccessible(row, u"DISPONIBLE"_s, QAccessible::CheckBox);
        QAccessibleInterface* more = test::findAccessible(row, u"Plus d'options"_s, QAccessible::Button);
        ASSERT_NE(dispo, nullptr);
        ASSERT_NE(more, nullptr);
        // The permissions arrive on their own time, so the switch may first show the other state.
        // The wait ends when it is enabled for one who may change it and disabled for one who may
        // not; a picture taken earlier could show either.
        ASSERT_TRUE(test::waitUntil([&] { return dispo->state().disabled != mayChangeDispo; }));
        ASSERT_TRUE(row) << "row went while the events ran";
        // The row's place in the window, measured once the wait is over. The pictures below are
        // cut from the window with this same rectangle, so a row that moved or grew between them
        // would differ too.
        const QRect rowArea(row->mapTo(window.get(), QPoint(0, 0)), row->size());
        const QString name =
            mayChangeDispo ? u"catalogue_row_controls"_s : u"catalogue_row_controls_disabled"_s;
        EXPECT_TRUE(test::expectSamePicture(window.get(), name, rowArea));

        // The pointer over the more button, then the button pressed; let go off it, it opens nothing.
        const QPointer<QWidget> moreShownBy = shownBy(more);
        ASSERT_NE(moreShownBy, nullptr);
        QTest::mouseMove(moreShownBy, middleIn(moreShownBy, more));
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_more_hovered"_s, rowArea));
        // The press is not followed by a release here, so the button is still held down when its
        // picture is taken.
        QTest::mousePress(moreShownBy, Qt::LeftButton, Qt::NoModifier, middleIn(moreShownBy, more));
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_more_pressed"_s, rowArea));
        // Sixty pixels left of the button's middle, away from the button. Releasing there ends the
        // press without a click.
        const QPoint off = middleIn(moreShownBy, more) - QPoint(60, 0);
        QTest::mouseMove(moreShownBy, off);
        QTest::mouseRelease(moreShownBy, Qt::LeftButton, Qt::NoModifier, off);
        // Takes the pointer to the window's corner, so that no hover colour is left on the row in
        // the focus pictures.
        QTest::mouseMove(window.get(), QPoint(1, 1));
        test::flushEvents();

        // The keyboard focus on the switch (it shows none), then the tab key takes it to the button.
        if (mayChangeDispo) {
            shownBy(dispo)->setFocus(Qt::TabFocusReason);
            test::flushEvents();
            // The switch draws no focus ring, so the picture alone could not tell whether it has
            // the focus; the accessible state does.
            EXPECT_TRUE(dispo->state().focused);
            EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_dispo_focused"_s, rowArea));
            // Sent to whichever widget holds the focus now, so the move to the button goes through
            // the page's own tab order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::flushEvents();
            EXPECT_TRUE(more->state().focused);
            EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_more_focused"_s, rowArea));
        }
    }
}

// Three guests with four lines each. A line's id is built from the section and the position, both
// from 0: "l-1-2" is the third line of "Convive 2". The bill test ticks lines by these ids, so a
// change of pattern here must be carried over there.
BillOverviewResp pictureBill() {
    BillOverviewResp bill;
    for (int s = 0; s < 3; ++s) {
        BillSection section;
        section.clientId = u"client-%1"_s.arg(s);
        section.clientNom = u"Convive %1"_s.arg(s + 1);
        for (int l = 0; l < 4; ++l) {
            BillItem line;
            line.ligneId = u"l-%1-%2"_s.arg(s).arg(l);
            line.produitNom = u"Plat du jour %1"_s.arg(l);
            line.unitPrice = u"%1.50"_s.arg(8 + l);
            // The third line of each guest carries a reduction, from 10.50 to 7.00, so the
            // pictures cover a reduced price; the other lines have the same price before and
            // after.
            line.unitPriceAfterRemise = l == 2 ? u"7.00"_s : line.unitPrice;
            section.items.append(line);
        }
        bill.sectionsToPay.append(section);
    }
    bill.totalToPay = u"120.00"_s;
    // The full total is three times 8.50 + 9.50 + 10.50 + 11.50, that is 3 × 40.00. It is written
    // as text and not added up from the lines, so it has to be changed by hand along with them.
    bill.totalFull = bill.totalToPay;
    bill.totalAlreadyPaid = u"0.00"_s;
    return bill;
}

// Lines ticked and unticked redraw the bill as a fresh page draws the same selection: on the wide
// page, and on the phone's page with its settlement drawer open.
TEST_F(ScreenPicturesTest, TheBillShowsAsBefore) {
    // The flag chooses the page class, not just the window's size: both wide sizes use the large
    // page, and the phone's size uses the narrow one with its drawer.
    const struct {
        QSize size;
        bool narrow;
    } pictureCases[] = {{QSize(1440, 900), false}, {QSize(1280, 800), false}, {QSize(390, 844), true}};
    for (const auto& pictureCase : pictureCases) {
        SCOPED_TRACE(pictureCase.size.width());
        window = std::make_unique<QWidget>();
        auto scoped = std::make_unique<ProviderContainer>(std::vector<Override>{
            authNotifierProvider.overrideWith([] { return std::make_shared<PictureSignedOut>(); }),
            apiConfigProvider.overrideWithValue(ApiConfig{.baseUrl = QUrl(u"http://127.0.0.1:9/api"_s)}),
            preferenceStoreProvider.overrideWithValue(
                std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
            currentRestoIdProvider.overrideWithValue(std::optional<QString>(u"r1"_s)),
            offlineStatusProvider.overrideWith([] { return std::make_shared<PictureOnline>(); }),
            exploitation::billOverviewProvider.overrideWith(
                [](Ref&, const exploitation::BillOverviewKey&) -> QCoro::Task<BillOverviewResp> {
                    // The provider is keyed, and the key is ignored: whichever order the page asks
                    // for, it gets this bill.
                    co_return pictureBill();
                }),
        });
        const Scope scope = scoped->scope();
        const exploitation::AdditionRouteArgs args{u"o1"_s, u"t1"_s, u"12"_s, u"4"_s, false};
        // Stays null for the wide page, so it also serves below as the test for the drawer part.
        // Being guarded, it turns null if the page is deleted while events run.
        QPointer<exploitation::MainStaffAdditionNarrowPage> narrow;
        QWidget* screen = nullptr;
        if (pictureCase.narrow) {
            screen = narrow = new exploitation::MainStaffAdditionNarrowPage(scope, args);
        } else {
            screen = new exploitation::MainStaffAdditionLargePage(scope, args);
        }
        auto* page = host(std::move(scoped), screen, pictureCase.size);
        ASSERT_TRUE(test::waitForText(page, u"Convive 2"_s, test::TextMatch::Contains));
        const QString name = u"bill_"_s + QString::number(pictureCase.size.width());
        EXPECT_TRUE(test::expectSamePicture(window.get(), name));
        // Lines are ticked through the state rather than by clicks, so the pictures show how the
        // page redraws when its state changes. The reference belongs to the container, which host
        // has stored in the fixture by now.
        auto& settlement = container->notifier(exploitation::additionEncaissementNotifierProvider);
        settlement.toggleLine(u"l-1-2"_s);
        settlement.toggleLine(u"l-0-0"_s);
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_chosen"_s));
        // Unticks one of the two chosen lines and ticks two others in a single round of events:
        // l-1-2, l-2-3 and l-0-1 are now chosen.
        settlement.toggleLine(u"l-0-0"_s);
        settlement.toggleLine(u"l-2-3"_s);
        settlement.toggleLine(u"l-0-1"_s);
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_chosen_again"_s));
        // Takes the last two away again, which leaves l-1-2 alone. A row that kept its ticked look
        // would show in this picture.
        settlement.toggleLine(u"l-2-3"_s);
        settlement.toggleLine(u"l-0-1"_s);
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_chosen_one"_s));
        if (narrow) {
            // The drawer lists the lines chosen as they were ticked and unticked.
            settlement.toggleLine(u"l-2-0"_s);
            test::flushEvents();
            ASSERT_TRUE(narrow) << "narrow went while the events ran";
            test::click(narrow->encaisserButton());
            // The page is checked before it is asked, because the wait runs events and the page
            // could go meanwhile.
            ASSERT_TRUE(test::waitUntil([&] { return narrow && narrow->isDrawerOpen(); }));
            // The drawer's rectangle is measured below, so the drawer has to have come to rest
            // first.
            EXPECT_TRUE(test::waitForAnimations(window.get()));
            test::flushEvents();
            // The drawer below its rounded corners, where the page behind it shows blurred as
            // its last repaint left it.
            auto* drawer = page->findChild<QWidget*>(u"additionDrawer"_s);
            ASSERT_NE(drawer, nullptr);
            const QRect drawerArea =
                QRect(drawer->mapTo(window.get(), QPoint(0, 0)), drawer->size()).adjusted(0, 24, 0, 0);
            EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_drawer"_s, drawerArea));
        }
    }
}

TEST_F(ScreenPicturesTest, TheTableSummaryRunsShowAsBefore) {
    Json runs = Json::array();
    for (int run = 0; run < 4; ++run) {
        Json cuisine = Json::array();
        for (int l = 0; l < 3 + run; ++l) {
            cuisine.append(Json::object({{"id", Json::array({Json(u"u%1-%2"_s.arg(run).arg(l))})},
                                         {"nom_produit", QString(u"Plat du jour n°"_s + QString::number(l))},
                                         {"remarques", l % 2 == 0 ? "Sans oignon, sauce à part" : ""},
                                         {"is_menu", l == 1},
                                         {"nom_menu", "Formule midi"},
                                         {"quantite", l % 3 == 2 ? 2 : 1},
                                         {"nom_client", "Anna Martin"}}));
        }
        runs.append(Json::object({{"tournee_id", QString(u"t"_s + QString::number(run))},
                                  {"first_updated_at", "2026-03-05T11:40:00Z"},
                                  {"cuisine", Json::object({{"count", 3}, {"ligne", cuisine}})}}));
    }
    const auto recap = exploitation::ResumeTableRecap::fromJson(
        Json::object({{"event", "recap"}, {"commande_id", "c1"}, {"tourneesRecap", runs}}));
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* grid = new QWidget;
    auto* masonry = new MasonryLayout(2, grid);
    masonry->setSpacings(10, 10);
    exploitation::ResumeTourneeCardOptions options;
    // Set but empty: the cards are drawn with a handler for taps on a line, and no line is tapped
    // here.
    options.onTapLigne = [](const exploitation::RecapLigne&) {};
    // The dereference relies on the "tourneesRecap" key being in the JSON above.
    for (const exploitation::TourneesRecap& tournee : *recap.tourneesRecap) {
        masonry->addWidget(new exploitation::ResumeTableTourneeCard(tournee, options, nullptr, {}, grid));
    }
    // The grid has its layout and its cards before it is handed over, as Qt asks of a scroll
    // area's widget. The area owns the grid from here.
    area->setWidget(grid);
    host(nullptr, area, QSize(1280, 800));
    EXPECT_TRUE(test::expectSamePicture(window.get(), u"table_summary_runs_1280"_s));
}

TEST_F(ScreenPicturesTest, TheCustomerCartShowsAsBefore) {
    auto* cart = host(nullptr, new cfd::CfdCartView, QSize(1280, 800));
    const auto lines = [](int variant) {
        Json items = Json::array();
        for (int i = 0; i < 8; ++i) {
            items.append(
                Json::object({{"qty", 1 + (i + variant) % 3},
                              {"name", QString(u"Plat du jour "_s + QString::number(i))},
                              {"line_total", QString::number(12.5 * (1 + (i + variant) % 3), 'f', 2)},
                              {"components", Json::array({Json(u"Frites"_s), Json(u"Salade"_s)})},
                              {"remarks", i % 3 == 0 ? "sans sel" : ""}}));
        }
        return cfd::CfdCartData::fromData(Json::object({{"items", items}, {"total", "150.00"}}));
    };
    cart->setData(lines(0));
    test::flushEvents();
    EXPECT_TRUE(test::expectSamePicture(window.get(), u"customer_cart_1280"_s));
    // Given to the view that already shows the first data, so this picture covers a refill and not
    // a first build.
    cart->setData(lines(1));
    test::flushEvents();
    EXPECT_TRUE(test::expectSamePicture(window.get(), u"customer_cart_1280_changed"_s));
}

TEST_F(ScreenPicturesTest, TheAccountsShowAsBefore) {
    QList<UserModel> users;
    QList<DeviceModel> devices;
    for (int i = 0; i < 6; ++i) {
        UserModel u;
        u.id = u"u"_s + QString::number(i);
        u.firstName = u"Prénom"_s + QString::number(i);
        u.lastName = u"Nom"_s;
        // Odd numbers are waiters and even ones cooks; with the line below, employees 0 and 3 are
        // inactive. The table thus shows both roles and both states.
        u.role = i % 2 ? UserRole::serveur : UserRole::cuisinier;
        u.isActive = i % 3 != 0;
        u.email = u.id + u"@bistro.fr"_s;
        users << u;
        DeviceModel d;
        d.id = u"d"_s + QString::number(i);
        d.code = u"POSTE-"_s + QString::number(i);
        d.name = u"Tablette "_s + QString::number(i);
        d.isActive = i % 4 != 0;
        // Odd devices have not been seen yet. The even ones were last seen 0, 120 and 240 seconds
        // before the stamp, which is also the time on the fake clock.
        d.lastSeenAt = i % 2 ? std::nullopt : std::optional(kPictureStamp.addSecs(-60 * i));
        devices << d;
    }
    auto clock = std::make_shared<FakeClock>(kPictureStamp);
    auto scoped = std::make_unique<ProviderContainer>(std::vector<Override>{
        clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        etablissement::etablissementUsersProvider.overrideWithValue(users),
        etablissement::etablissementDevicesProvider.overrideWithValue(devices),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<PictureManager>(); }),
    });
    const Scope scope = scoped->scope();
    auto* page = host(std::move(scoped), new etablissement::EmployesTerminauxPage(scope), QSize(1280, 800));
    // The last of the six employees: once this name is on the page, the table has been filled to
    // its end.
    ASSERT_TRUE(test::waitForText(page, u"Prénom5 Nom"_s));
    // The table of employees, whatever the page's header becomes.
    auto* table = page->findChild<QWidget*>(u"employesTable"_s);
    ASSERT_NE(table, nullptr);
    const QRect tableArea(table->mapTo(window.get(), QPoint(0, 0)), table->size());
    EXPECT_TRUE(test::expectSamePicture(window.get(), u"accounts_1280"_s, tableArea));
    // The refreshed table is compared with the same reference and in the rectangle measured
    // before, so a table that moved or changed its height would fail as well.
    page->refreshTab(0);
    test::flushEvents();
    EXPECT_TRUE(test::expectSamePicture(window.get(), u"accounts_1280"_s, tableArea));
}

// A kitchen run of five lines, dated three hours before now (the cards say "il y a 3 h").
Json pictureKitchenRun(int run, const QDateTime& now) {
    Json lignes = Json::array();
    for (int l = 0; l < 5; ++l) {
        lignes.append(Json::object({{"id", Json::array({Json(u"u%1-%2"_s.arg(run).arg(l))})},
                                    {"nom_produit", QString(u"Plat du jour "_s + QString::number(l))},
                                    {"produit_id", QString(u"p"_s + QString::number(l))},
                                    {"poste", l == 4 ? "BAR" : "CUISINE"},
                                    {"quantite", l == 1 ? 2 : 1},
                                    {"temps_cuisson", l * 120},
                                    {"temps_preparation", 60},
                                    {"remarques", l == 2 ? "Sans sel" : ""}}));
    }
    // Each run is one minute older than the one before: run 0 is 3 h old and run 11 is 3 h 11 min.
    // They stay within the same hour, so the label reads alike on the cards, with 48 minutes to
    // spare before the oldest would reach 4 h.
    const QDateTime date = now.addSecs(-3 * 3600 - 60 * run);
    return Json::object({{"commande_id", QString(u"c"_s + QString::number(run))},
                         {"tournee_id", QString(u"t"_s + QString::number(run))},
                         {"numero_commande", QString::number(100 + run)},
                         {"numero_table", run % 30},
                         {"date", date.toString(Qt::ISODate)},
                         {"lignes", lignes}});
}

// An event on a card in view (a line added, then marked ready) redraws the strip as a fresh
// strip draws the same runs.
TEST_F(ScreenPicturesTest, TheKitchenCardsShowAsBefore) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        window = std::make_unique<QWidget>();
        auto scoped = std::make_unique<ProviderContainer>();
        // Taken before the container is handed to host; the notifier stays where it is when the
        // pointer moves, so the reference serves to the end of the round.
        auto& kitchen = scoped->notifier(kds::wsOrderDispatchNotifierProvider);
        // The real time, as this container overrides no clock. It is read once per size so that
        // the dates of the runs, and the date worked out again further down, rest on the same
        // moment.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int run = 0; run < 12; ++run) {
            kitchen.handleNewOrderBatch(pictureKitchenRun(run, now));
        }
        const Scope scope = scoped->scope();
        auto* strip = host(std::move(scoped), new kds::KdsCardStrip(scope), size);
        const kds::KdsCardContext context;
        // What the screen shows, painted in parts as the cards moved (those moved copied where they
        // went), is what the window drawn afresh shows.
        const auto showCards = [&] {
            // The strip is handed the runs here by the test, so an event reaches the screen when
            // showCards is called after it.
            strip->setCards(kitchen.state().view.tournees, {}, context);
            test::flushEvents();
            // A window's repaint may reach the screen a little after the events have run, so the
            // comparison is repeated until the two images agree or the wait gives up.
            EXPECT_TRUE(test::waitUntil([&] {
                // The first image is read from the screen, the second is painted anew by grab.
                // Both are brought to one format because QImage's comparison also looks at the
                // format, not just at the colours seen.
                const QImage onScreen = window->screen()
                                            ->grabWindow(window->winId())
                                            .toImage()
                                            .convertToFormat(QImage::Format_RGB32);
                return onScreen == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }));
        };
        const QString name = u"kitchen_cards_"_s + QString::number(size.width());
        showCards();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name));
        // The latest run shows first.
        const QString runDate = pictureKitchenRun(11, now)["date"].toString();
        // Uses the ids of a run already on the strip, so the new line joins that card. Its id,
        // "extra", is what the ready event below refers to.
        kitchen.handleNewOrderBatch(
            Json::object({{"commande_id", "c11"},
                          {"tournee_id", "t11"},
                          {"date", runDate},
                          {"lignes", Json::array({Json::object({{"id", Json::array({Json(u"extra"_s)})},
                                                                {"nom_produit", "Café"},
                                                                {"produit_id", "cafe"},
                                                                {"poste", "BAR"}})})}}));
        showCards();
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_added"_s));
        kitchen.handleLinesReadyPatch(Json::object(
            {{"changes",
              Json::array({Json::object({{"statut_nom", "PRET_A_SERVIR"}, {"contenir_id", "extra"}})})}}));
        showCards();
        // Compared with the very first picture: once the added line is ready, the card must be
        // back to what it was, with no gap or leftover height.
        EXPECT_TRUE(test::expectSamePicture(window.get(), name));
    }
}

Json pictureServiceRun(int run, bool servedOne) {
    Json items = Json::array();
    for (int l = 0; l < 3; ++l) {
        // A served line is told by its absence: the dispatch is sent again without the first line
        // of run 0, and the view has to take it off.
        if (servedOne && run == 0 && l == 0) {
            continue;
        }
        items.append(Json::object({{"nom_produit", QString(u"Plat du jour "_s + QString::number(l))},
                                   {"quantite", 1 + l % 2},
                                   {"contenir_ids", Json::array({Json(u"u%1-%2"_s.arg(run).arg(l))})},
                                   {"clients", Json::array({Json(u"Anna"_s)})},
                                   {"remarques", l == 1 ? "Sans sel" : ""}}));
    }
    // Two runs share an order, through run / 2: runs 0 and 1 belong to "c0", runs 6 and 7 to "c3",
    // and run 8 is alone in "c4". This gives the view by order something to group.
    Json r = Json::object({{"tournee_id", QString(u"t"_s + QString::number(run))},
                           {"commande_id", QString(u"c"_s + QString::number(run / 2))},
                           {"numero_commande", QString::number(100 + run / 2)},
                           {"numero_table", run % 30},
                           {"first_updated_at", "2026-01-01T11:50:00Z"},
                           {"itemsServeurView", items}});
    // The runs not ready yet carry a remaining time: 60 seconds for run 6, 210 for run 7 and 360
    // for run 8. The bound of 6 must stay the same as the one that splits the lists in
    // pictureServiceFrame.
    if (run >= 6) {
        r.set("eta_seconds", 60 + (run - 6) * 150);
    }
    return r;
}

Json pictureServiceFrame(bool servedOne) {
    Json now = Json::array();
    Json soon = Json::array();
    // Runs 0 to 5 go to the first list and 6 to 8 to the second. As orders pair an even run with
    // the next one, no order is split between the two lists.
    for (int run = 0; run < 9; ++run) {
        (run < 6 ? now : soon).append(pictureServiceRun(run, servedOne));
    }
    return Json::object({{"event", "server_dispatch_and_eta"},
                         {"generated_at", "2026-01-01T12:00:00Z"},
                         {"a_courir", Json::object({{"tournees", now}})},
                         {"bientot_prets", Json::object({{"tournees", soon}})}});
}

// A dispatch that serves one line, then the former dispatch again: the waiters' view draws each as
// a fresh view would, by run and by order.
TEST_F(ScreenPicturesTest, TheServiceCardsShowAsBefore) {
    const struct {
        QSize size;
        QString mode;
    } pictureCases[] = {{QSize(1280, 800), u"TOURNEE"_s},
                        {QSize(390, 844), u"TOURNEE"_s},
                        {QSize(1280, 800), u"COMMANDE"_s},
                        {QSize(390, 844), u"COMMANDE"_s}};
    for (const auto& pictureCase : pictureCases) {
        const QSize size = pictureCase.size;
        const QString mode = pictureCase.mode;
        SCOPED_TRACE(mode.toStdString() + " at " + std::to_string(size.width()));
        window = std::make_unique<QWidget>();
        // Stands at the moment the frames say they were generated, ten minutes after the runs'
        // first update, so waiting and remaining times come out the same on each run of the test.
        auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
        auto scoped = std::make_unique<ProviderContainer>(std::vector<Override>{
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        // Read for its effect, the value being dropped: providers are built when first read, and
        // the handler has to exist before the first frame goes through the dispatcher.
        scoped->read(wsServerDispatchHandlerProvider);
        auto* view = host(std::move(scoped), new service::ServiceDispatchView(clock, QString(), {}), size);
        // Opens the section of runs soon ready, so that runs 6 to 8 are part of the pictures.
        view->setExpanded(service::ServiceDispatchView::Section::readySoon, true);
        // The mode is set in the state the dispatch view is read from, and apply passes the same
        // mode to the widget; the two have to agree.
        container->notifier(wsServiceViewModeProvider).switchTo(mode);
        // Takes a frame along the whole path: the dispatcher hands it on, the state behind the
        // view provider changes, and the widget is given the result. The task is run to its end
        // before the provider is read, or the widget would get the former dispatch.
        const auto apply = [&](const Json& frame) {
            auto dispatched = container->read(wsDispatcherProvider)->dispatch(frame);
            test::runTask(std::move(dispatched));
            view->showDispatch(container->read(wsServiceDispatchViewProvider), mode, {});
            test::flushEvents();
        };
        // The mode is part of the name because both modes are pictured at the same widths:
        // "service_cards_1280" by run, "service_cards_by_order_1280" by order.
        const QString name = u"service_cards_"_s + (mode == u"COMMANDE"_s ? u"by_order_"_s : QString()) +
                             QString::number(size.width());
        apply(pictureServiceFrame(false));
        EXPECT_TRUE(test::expectSamePicture(window.get(), name));
        apply(pictureServiceFrame(true));
        EXPECT_TRUE(test::expectSamePicture(window.get(), name + u"_served"_s));
        // The served line comes back at the head of run 0, and the result is held against the
        // first picture, so the view must put it in its former place and not at the end.
        apply(pictureServiceFrame(false));
        EXPECT_TRUE(test::expectSamePicture(window.get(), name));
    }
}

}  // namespace
}  // namespace tavik
