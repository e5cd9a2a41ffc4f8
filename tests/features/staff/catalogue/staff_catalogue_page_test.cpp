// The catalogue page as a real widget over the stand-in back-end: its three states, the add menu's
// reload, the availability switch and the deletion refusals of an item already ordered.

#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/catalogue/sheets/online_ordering_reason_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_category_panel.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/catalogue/widgets/online_ordering_card.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// The path carries no query string: the request for it is matched without one, and the first test
// reads `include_menu` from the recorded request instead.
const QString kCataloguePath = u"/produits/all-categories-with-products/r1/"_s;

// Read when the permissions provider builds, so a test that wants other rights must set it before
// `open()`. `SetUp` fills it again before each test, which keeps an emptied set from leaking into
// the next one.
PermissionSet g_cataloguePermissions;

class CataloguePagePermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return g_cataloguePermissions; }
};

// One product as the back-end sends it. `disponible` is what the row's switch shows once loaded.
QJsonObject catalogueItem(const QString& id, const QString& nom, double prix, bool disponible,
                          bool isMenu = false) {
    return QJsonObject{{"id", id},
                       {"nom", nom},
                       {"prix", prix},
                       {"disponible", disponible},
                       {"id_resto", "r1"},
                       {"is_menu", isMenu},
                       {"created_at", "2025-01-01T00:00:00Z"},
                       {"updated_at", "2025-01-01T00:00:00Z"}};
}

// The tests lean on the details of this card: p1 is on and p2 is off, which decides the deletion
// cases where the server says nothing. The category c2 has no items, so that a panel without rows
// is covered, and m1 is the only entry flagged as a menu.
QJsonArray bistroCard() {
    return QJsonArray{
        QJsonObject{{"id", "c1"},
                    {"libelle", "Plats"},
                    {"created_at", "2025-01-01T00:00:00Z"},
                    {"updated_at", "2025-01-01T00:00:00Z"},
                    {"items", QJsonArray{catalogueItem("p1", "Steak frites", 12.5, true),
                                         catalogueItem("p2", "Magret de canard", 18, false)}}},
        QJsonObject{{"id", "c2"},
                    {"libelle", "Desserts"},
                    {"created_at", "2025-01-01T00:00:00Z"},
                    {"updated_at", "2025-01-01T00:00:00Z"},
                    {"items", QJsonArray{}}},
        QJsonObject{{"id", "c3"},
                    {"libelle", "Formules"},
                    {"created_at", "2025-01-01T00:00:00Z"},
                    {"updated_at", "2025-01-01T00:00:00Z"},
                    {"items", QJsonArray{catalogueItem("m1", "Formule midi", 16.9, true, true)}}}};
}

// Each test registers its back-end answers first and then calls `open()`, because the page starts
// loading as soon as it stands. Since the rows arrive later, tests wait for `row()` to return
// something before they touch it.
class StaffCataloguePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        g_cataloguePermissions =
            PermissionSet{PermissionCode::productsManage, PermissionCode::productsDisponibility};
    }
    // The window goes first because the page in it was built on the container's scope and must not
    // outlive it.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // Builds a new container, window and page. When called a second time in one test, the
    // assignment to `container` destroys the old container while the old window would still stand,
    // so the caller has to reset `window` beforehand, as the deletion test does.
    void open(QSize size = {1280, 900}) {
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, u"r1"_s, {currentPermissionsProvider.overrideWith([] {
                                  return std::make_shared<CataloguePagePermissions>();
                              })}));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        // The window owns the page through Qt's parent link. `page` is a plain pointer, so after
        // `window.reset()` it dangles until the next `open()`.
        page = new StaffCataloguePage(container->scope(), window.get());
        column->addWidget(page);
        window->show();
        // Without an active window `QApplication::focusWidget()` stays null, and the keyboard test
        // sends its keys to that widget.
        QApplication::setActiveWindow(window.get());
    }
    // Searches below the page only; the popover card is looked up from the window instead. Returns
    // null when nothing bears the name, which the empty-card test relies on.
    template <class W = QWidget>
    W* named(const QString& name) {
        return test::findByName<W>(page, name);
    }
    // Null until the item's row has been built. Searching again on each call avoids holding a row
    // pointer across a reload of the card.
    CatalogueItemRow* row(const QString& id) {
        for (auto* r : page->findChildren<CatalogueItemRow*>()) {
            if (r->item().id == id) {
                return r;
            }
        }
        return nullptr;
    }
    // The row's switch and more button, which the row paints: reached as a user's assistive tool
    // reaches them.
    QAccessibleInterface* dispoOf(const QString& id) {
        return test::findAccessible(row(id), u"DISPONIBLE"_s, QAccessible::CheckBox);
    }
    QAccessibleInterface* moreOf(const QString& id) {
        return test::findAccessible(row(id), u"Plus d'options"_s, QAccessible::Button);
    }
    // Flattens each toast to "title | description". A toast without a description still ends in "
    // | ", so the ordering test looks for "Commande en ligne désactivée | ".
    QStringList toasts() {
        QStringList out;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    // The content of the modal opened last, or null when none is open, so it serves both to wait
    // for a modal and to check that it has gone.
    QWidget* topModal() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }

    // Members are destroyed in reverse order, so the back-end and the session, declared first,
    // outlive the container and the window that use them.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    StaffCataloguePage* page = nullptr;
};

// Checks the loaded card from its request to its painted rows, then takes it at desktop and phone
// widths.
TEST_F(StaffCataloguePageTest, TheCardShowsEachCategoryWithItsRowsAndChips) {
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
    EXPECT_EQ(backend.lastRequest("GET", kCataloguePath)->queryItem(u"include_menu"_s), u"true"_s);

    QStringList chips;
    for (auto* chip : page->findChildren<QPushButton*>(u"categoryChip"_s)) {
        chips << chip->text();
    }
    EXPECT_EQ(chips, (QStringList{u"Plats"_s, u"Desserts"_s, u"Formules"_s}));
    const auto panels = page->findChildren<CatalogueCategoryPanel*>();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(test::shownText(test::findByName(panels[0], u"categoryTitle"_s)), u"PLATS"_s);
    // The category without items keeps its panel and its chip, only without rows.
    EXPECT_EQ(panels[1]->findChildren<CatalogueItemRow*>().size(), 0);
    // The search gives back the row itself, since the price is painted by the row and not held by
    // a child label. The value 12.5 shows as "12,50 €".
    EXPECT_EQ(test::findByText(row(u"p1"_s), u"12,50 €"_s), row(u"p1"_s));
    EXPECT_TRUE(dispoOf(u"p1"_s)->state().checked);
    EXPECT_FALSE(dispoOf(u"p2"_s)->state().checked);
    // The rights come from an asynchronous provider and may land after the rows, so the switch is
    // waited for rather than checked at once.
    ASSERT_TRUE(test::waitUntil([&] { return !dispoOf(u"p1"_s)->state().disabled; }));
    EXPECT_TRUE(named(u"catalogueAdd"_s)->isVisible());

    // Animations have to end first, or the snapshot would catch a frame halfway through.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"staff_catalogue_page"_s);
    test::expectNothingClipped(window.get());
    window->resize(390, 844);
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"staff_catalogue_page_phone"_s);
}

TEST_F(StaffCataloguePageTest, WithoutRightsThereIsNoAddButtonAndTheSwitchIsDisabled) {
    // This comes after `SetUp` has granted both rights and before `open()` lets the provider read
    // them.
    g_cataloguePermissions = PermissionSet{};
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
    // The state expected below could also be the one shown while the rights are still on their
    // way. Running events for a moment gives a wrongly granted right time to show.
    test::runEventsFor(50ms);
    // The button exists but is hidden, so the lookup gives a widget to ask. The visible title on
    // the next line shows that the header itself is there and only the button is withheld.
    EXPECT_FALSE(named(u"catalogueAdd"_s)->isVisible());
    EXPECT_TRUE(named(u"catalogueTitle"_s)->isVisible());
    EXPECT_TRUE(dispoOf(u"p1"_s)->state().disabled);
    // The more button likewise stays in the accessibility tree, flagged invisible rather than
    // removed.
    EXPECT_TRUE(moreOf(u"p1"_s)->state().invisible);
}

TEST_F(StaffCataloguePageTest, AnEmptyCardShowsTheEmptyStateWithoutChips) {
    backend.on("GET", kCataloguePath, StandInResponse::json(QJsonArray{}));
    open();
    ASSERT_TRUE(test::waitForText(page, u"Catalogue vide"_s));
    // The chip bar is absent altogether here, unlike the add button without rights, which is only
    // hidden.
    EXPECT_EQ(named(u"categoryBar"_s), nullptr);
    EXPECT_TRUE(named(u"catalogueHeader"_s)->isVisible());
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"staff_catalogue_page_empty"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(StaffCataloguePageTest, AFailedLoadShowsTheErrorAndItsRetryLoadsAgain) {
    backend.on("GET", kCataloguePath, StandInResponse::json(QJsonObject{{"detail", "interdit"}}, 403));
    open();
    ASSERT_TRUE(test::waitForText(page, u"Impossible de charger le catalogue"_s));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"staff_catalogue_page_error"_s);
    test::expectNothingClipped(window.get());

    // Registering the same method and path again replaces the earlier answer, so the retry gets
    // the card where the first load got a 403.
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    test::click(named(u"catalogueRetry"_s));
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
}

// The menu is closed without choosing anything, and the card still reloads: closing alone is what
// triggers it.
TEST_F(StaffCataloguePageTest, ClosingTheAddMenuReloadsTheCardOnce) {
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
    test::click(named(u"catalogueAdd"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(topModal(), u"Créer un produit"_s));
    EXPECT_TRUE(test::waitForText(topModal(), u"Créer un menu"_s));
    test::expectNothingClipped(window.get());
    closeTavikModal(topModal());
    // The first request is the load on opening, the second the reload.
    ASSERT_TRUE(backend.waitForRequests("GET", kCataloguePath, 2));
    // Checking right at the second request would miss a third one sent just after, so events run
    // on before the exact count is taken.
    test::runEventsFor(200ms);
    EXPECT_EQ(backend.requests("GET", kCataloguePath).size(), 2);
}

TEST_F(StaffCataloguePageTest, ARefusedAvailabilityChangePutsTheSwitchBack) {
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    backend.on("PATCH", u"/produits/set-disponible/p1"_s,
               StandInResponse::json(QJsonObject{{"detail", "interdit"}}, 403));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
    // The interface can be kept for the whole test because neither the refused nor the accepted
    // change reloads the card, so the row behind it stays.
    QAccessibleInterface* dispo = dispoOf(u"p1"_s);
    ASSERT_NE(dispo, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !dispo->state().disabled; }));
    test::clickAccessible(dispo);
    // Checked with no wait: the switch moves at once, before the server has answered, and the
    // refusal puts it back afterwards.
    EXPECT_FALSE(dispo->state().checked);
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/produits/set-disponible/p1"_s, 1));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/produits/set-disponible/p1"_s)->jsonObject(),
              (QJsonObject{{"disponible", false}}));
    // p1 was on, so being checked again means that the 403 undid the change.
    ASSERT_TRUE(test::waitUntil([&] { return dispo->state().checked; }));
    EXPECT_TRUE(toasts().contains(
        u"Modification impossible | Vous n'avez pas les droits pour modifier la disponibilité."_s));
    // A switch that succeeds keeps its value and does not reload the card.
    backend.on("PATCH", u"/produits/set-disponible/p1"_s, StandInResponse::json(QJsonObject{}));
    test::clickAccessible(dispo);
    // The refused request still counts, hence 2 for the second try.
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/produits/set-disponible/p1"_s, 2));
    // Leaves time for a late reversal or an unwanted reload to show before both are ruled out. The
    // single GET counted below is the load on opening.
    test::runEventsFor(200ms);
    EXPECT_FALSE(dispo->state().checked);
    EXPECT_EQ(backend.requests("GET", kCataloguePath).size(), 1);
}

// The switch and the more button the row paints take the keyboard as the widgets they stand for:
// the tab key goes from one to the other, the space bar acts on the one with the focus.
TEST_F(StaffCataloguePageTest, TheRowsSwitchAndMoreButtonAnswerTheKeyboard) {
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    backend.on("PATCH", u"/produits/set-disponible/p1"_s, StandInResponse::json(QJsonObject{}));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return row(u"p1"_s) != nullptr; }));
    QAccessibleInterface* dispo = dispoOf(u"p1"_s);
    QAccessibleInterface* more = moreOf(u"p1"_s);
    ASSERT_NE(dispo, nullptr);
    ASSERT_NE(more, nullptr);
    // Both parts depend on the rights, so both must be usable before the keyboard is tried on
    // them.
    ASSERT_TRUE(test::waitUntil([&] { return !dispo->state().disabled && !more->state().invisible; }));

    // Focus given with the tab reason lands on the row's first part, the switch.
    row(u"p1"_s)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitUntil([&] { return dispo->state().focused; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(dispo->state().checked);
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/produits/set-disponible/p1"_s, 1));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/produits/set-disponible/p1"_s)->jsonObject(),
              (QJsonObject{{"disponible", false}}));

    // The tab key moves the focus inside the row, so the switch must lose it as the more button
    // gains it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(more->state().focused);
    EXPECT_FALSE(dispo->state().focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(test::waitForText(window.get(), u"Modifier"_s));
    EXPECT_TRUE(test::waitForText(window.get(), u"Supprimer"_s));
    // The menu stands beside the button the row paints.
    QWidget* card = test::findByName(window.get(), u"popoverCard"_s);
    ASSERT_NE(card, nullptr);
    // `partRect` is in the row's own coordinates, so its corner is mapped to the window before it
    // is compared with the card's position.
    const QRect button(
        row(u"p1"_s)->mapTo(window.get(), row(u"p1"_s)->partRect(CatalogueItemRow::Part::more).topLeft()),
        row(u"p1"_s)->partRect(CatalogueItemRow::Part::more).size());
    const QRect placed = card->geometry();
    // The card may open below or above the button, so the smaller of the two gaps counts. With a
    // button at y 100 and 32 high, `bottom()` is 131; a card whose top is at 139 leaves 8 and
    // passes the limit of 16.
    EXPECT_LE(std::min(std::abs(placed.top() - button.bottom()), std::abs(placed.bottom() - button.top())),
              16)
        << "card " << placed.y() << "+" << placed.height() << ", button " << button.y() << "+"
        << button.height();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName(window.get(), u"popoverCard"_s) == nullptr; }));
    test::expectNothingClipped(window.get());
}

// One refused deletion. `disponible` is the server's word in the 409 body, and `nullopt` leaves
// the key out, in which case the state shown by the row decides.
struct DeleteRefusalCase {
    const char* label;
    const char* id;
    const char* code;
    std::optional<bool> disponible;
    bool expectWithdrawalCard;
};

TEST_F(StaffCataloguePageTest, AnItemAlreadyOrderedIsOfferedForWithdrawalUnlessAlreadyOff) {
    // The server's word wins over the row: p1 shows as on, but a body saying off leads to the
    // toast, while p2 shows as off and a body saying on leads to the withdrawal card. Without that
    // word p1 gets the card and p2 the toast. The two error codes are handled alike.
    const DeleteRefusalCase cases[] = {
        {"server says off", "p1", "PRODUIT_DEJA_COMMANDE", false, false},
        {"server says on", "p2", "PRODUIT_DEJA_COMMANDE", true, true},
        {"no word, row on", "p1", "FORMULE_DEJA_COMMANDEE", std::nullopt, true},
        {"no word, row off", "p2", "FORMULE_DEJA_COMMANDEE", std::nullopt, false},
    };
    backend.on("GET", kCataloguePath, StandInResponse::json(bistroCard()));
    for (const DeleteRefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case on a freshly opened page.
        window.reset();
        // Keeps the counts of one case out of the next: p1 and p2 each come up twice, and the wait
        // below for a first PATCH would otherwise be met by an old one.
        backend.clearRequests();
        open();
        const QString id = QString::fromLatin1(c.id);
        ASSERT_TRUE(test::waitUntil([&] { return row(id) != nullptr; }));
        QJsonObject body{{"detail", "déjà commandé"}, {"code", QString::fromLatin1(c.code)}};
        if (c.disponible) {
            body.insert("disponible", *c.disponible);
        }
        backend.on("DELETE", u"/produits/"_s + id, StandInResponse::json(body, 409));
        // Counting from here makes the wait ask for one request more than those already recorded.
        const int deletes = backend.requests("DELETE", u"/produits/"_s + id).size();
        // Starts the deletion through the row's callback, without going through the popover, which
        // the keyboard test covers.
        row(id)->onSupprimer();
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        ASSERT_TRUE(test::waitForAnimations(window.get()));
        ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
        ASSERT_TRUE(backend.waitForRequests("DELETE", u"/produits/"_s + id, deletes + 1));
        if (c.expectWithdrawalCard) {
            // The confirmation modal may still be on top, or no modal at all, while the answer is
            // on its way. So the wait looks for the text of the withdrawal card and checks for
            // null each time round.
            ASSERT_TRUE(test::waitUntil([&] {
                return topModal() != nullptr && test::findByText(topModal(), u"Retirer de la carte"_s);
            }));
            backend.on("PATCH", u"/produits/set-disponible/"_s + id, StandInResponse::json(QJsonObject{}));
            // Taken before the click, so that the reload following the withdrawal is told apart
            // from the load on opening.
            const int reloads = backend.requests("GET", kCataloguePath).size();
            ASSERT_TRUE(test::waitForAnimations(window.get()));
            ASSERT_TRUE(test::clickText(topModal(), u"Retirer de la carte"_s));
            ASSERT_TRUE(backend.waitForRequests("PATCH", u"/produits/set-disponible/"_s + id, 1))
                << toasts().join(u" / "_s).toStdString();
            EXPECT_EQ(backend.lastRequest("PATCH", u"/produits/set-disponible/"_s + id)->jsonObject(),
                      (QJsonObject{{"disponible", false}}));
            ASSERT_TRUE(backend.waitForRequests("GET", kCataloguePath, reloads + 1));
        } else {
            ASSERT_TRUE(test::waitUntil([&] {
                return toasts().contains(
                    u"Suppression impossible | Ce produit a déjà été commandé : on le garde pour "
                    u"l’historique des ventes. Il est déjà retiré de la carte."_s);
            }));
            // Gives the confirmation time to close, and a withdrawal card opened by mistake time
            // to appear, before checking that no modal is left.
            test::runEventsFor(100ms);
            EXPECT_EQ(topModal(), nullptr);
        }
    }
}

// The restaurant record, used both as the answer to the GET and as the answer to the PATCH.
// Without a reason the key is left out altogether rather than sent as null.
QJsonObject restoRecord(bool enabled, std::optional<QString> reason = std::nullopt) {
    QJsonObject resto{{"id", "r1"},      {"nom", "Le Bistrot"}, {"adresse", "1 rue de la Paix"},
                      {"is_open", true}, {"is_active", true},   {"online_ordering_enabled", enabled}};
    if (reason) {
        resto.insert("online_ordering_disabled_reason", *reason);
    }
    return resto;
}

// Goes through three rounds on one page: cancelled, with a reason, and with an empty field. PATCH
// requests add up over the rounds, so the last one waits for 2.
TEST_F(StaffCataloguePageTest, OrderingIsTurnedOffWithATrimmedReasonOrNoneAndACancelSendsNothing) {
    backend.on("GET", kCataloguePath, StandInResponse::json(QJsonArray{}));
    backend.on("GET", u"/restos/r1"_s, StandInResponse::json(restoRecord(true)));
    backend.on("PATCH", u"/restos/r1/online-ordering"_s, StandInResponse::json(restoRecord(false)));
    open();
    // Becomes null if the page drops the card while events run, so the checks below fail cleanly
    // instead of reading a deleted widget.
    QPointer<OnlineOrderingCard> card;
    ASSERT_TRUE(test::waitUntil([&] {
        card = page->findChild<OnlineOrderingCard*>();
        // A switch that is on and enabled shows that the restaurant record has arrived.
        return card && card->isVisible() && card->toggle()->isChecked() && card->toggle()->isEnabled();
    }));
    EXPECT_TRUE(test::waitForText(card, u"Vos clients peuvent commander en ligne (QR code)."_s));

    // Cancelled: nothing sent, still on.
    ASSERT_TRUE(card) << "card went while the events ran";
    // Turning ordering off opens the reason sheet first; the switch stays on until the choice is
    // confirmed.
    test::click(card->toggle());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(card) << "card went while the events ran";
    EXPECT_TRUE(card->toggle()->isChecked());
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // A request sent by mistake on cancelling would need a moment to reach the back-end.
    test::runEventsFor(100ms);
    EXPECT_TRUE(backend.requests("PATCH", u"/restos/r1/online-ordering"_s).isEmpty());
    ASSERT_TRUE(card) << "card went while the events ran";
    EXPECT_TRUE(card->toggle()->isChecked());

    // A reason typed between spaces goes without them.
    test::click(card->toggle());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // The cast checks that the modal is the reason sheet and gives access to its text field.
    auto* sheet = qobject_cast<OnlineOrderingReasonSheet*>(topModal());
    ASSERT_NE(sheet, nullptr);
    test::typeText(sheet->field(), u"  Fermé pour travaux  "_s);
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    test::saveSnapshot(window.get(), u"online_ordering_reason_sheet"_s);
    test::expectNothingClipped(window.get());
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    ASSERT_TRUE(test::clickText(topModal(), u"Désactiver"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/restos/r1/online-ordering"_s, 1));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/restos/r1/online-ordering"_s)->jsonObject(),
              (QJsonObject{{"online_ordering_enabled", false},
                           {"online_ordering_disabled_reason", "Fermé pour travaux"}}));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Commande en ligne désactivée | "_s); }));
    // A saved change reads the record again: the first GET was the load on opening.
    EXPECT_TRUE(backend.waitForRequests("GET", u"/restos/r1"_s, 2));

    // An empty field sends no reason; the card then shows the generic message.
    backend.on("GET", u"/restos/r1"_s, StandInResponse::json(restoRecord(false)));
    // The GET answer registered at the start still said that ordering was on. With the new answer
    // in place, invalidating the provider makes the card read it and show the switched-off state.
    container->scope().invalidate(currentRestoInfoProvider);
    ASSERT_TRUE(test::waitForText(card, u"Message générique (aucune raison renseignée)."_s));
    test::click(test::findByName(card, u"orderingEditReason"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    ASSERT_TRUE(test::clickText(topModal(), u"Désactiver"_s));
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/restos/r1/online-ordering"_s, 2));
    // With nothing typed the reason key is still sent, holding an explicit null: `QJsonValue()` is
    // JSON null, not a missing key.
    EXPECT_EQ(
        backend.lastRequest("PATCH", u"/restos/r1/online-ordering"_s)->jsonObject(),
        (QJsonObject{{"online_ordering_enabled", false}, {"online_ordering_disabled_reason", QJsonValue()}}));
}

TEST_F(StaffCataloguePageTest, ARefusedOrderingChangeKeepsTheRecordsState) {
    backend.on("GET", kCataloguePath, StandInResponse::json(QJsonArray{}));
    backend.on("GET", u"/restos/r1"_s,
               StandInResponse::json(restoRecord(false, u"Fermeture exceptionnelle."_s)));
    backend.on("PATCH", u"/restos/r1/online-ordering"_s,
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    open();
    QPointer<OnlineOrderingCard> card;
    ASSERT_TRUE(test::waitUntil([&] {
        card = page->findChild<OnlineOrderingCard*>();
        // The switch's position is left out of this wait, since the record starts switched off.
        return card && card->isVisible() && card->toggle()->isEnabled();
    }));
    ASSERT_TRUE(test::waitForText(card, u"Fermeture exceptionnelle."_s));
    // Turning ordering on asks for no reason, so the request leaves straight from the click, with
    // a null in the reason key.
    test::click(card->toggle());
    ASSERT_TRUE(backend.waitForRequests("PATCH", u"/restos/r1/online-ordering"_s, 1));
    EXPECT_EQ(
        backend.lastRequest("PATCH", u"/restos/r1/online-ordering"_s)->jsonObject(),
        (QJsonObject{{"online_ordering_enabled", true}, {"online_ordering_disabled_reason", QJsonValue()}}));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Action non autorisée | Vous n'avez pas la permission de gérer la commande en ligne."_s);
    }));
    // The card is busy while the change is under way, so its switch is read only once that is
    // over.
    ASSERT_TRUE(test::waitUntil([&] { return card && !card->isBusy(); }));
    EXPECT_FALSE(card->toggle()->isChecked());
    // A refusal does not read the record again, unlike a saved change; the one GET is the load on
    // opening.
    EXPECT_EQ(backend.requests("GET", u"/restos/r1"_s).size(), 1);
}

// A reason of more than 32 characters keeps its first 32 and gains an ellipsis. The cut is not
// trimmed: the second label keeps the space after "moment,", its 32nd character. "Fermeture
// exceptionnelle." has 25 characters and stays whole.
TEST(OnlineOrderingReadyReasons, LongReasonsAreCutAt32Characters) {
    const QStringList& reasons = onlineOrderingReadyReasons();
    ASSERT_EQ(reasons.size(), 4);
    EXPECT_EQ(reasons[0].size(), 124);
    EXPECT_EQ(readyReasonLabel(reasons[0]), u"Pour réguler le flux, nous avons…"_s);
    EXPECT_EQ(readyReasonLabel(reasons[1]), u"Service complet pour le moment, …"_s);
    EXPECT_EQ(readyReasonLabel(reasons[2]), u"Fermeture exceptionnelle."_s);
    EXPECT_EQ(readyReasonLabel(reasons[3]), reasons[3].left(32) + u"…"_s);
}

// Tests both sides of each step: 18 up to a width of 478, 20 from 479 to 1099, and 22 from 1100.
TEST(CatalogueTitleSize, FollowsTheWindowWidth) {
    EXPECT_EQ(catalogueTitleSize(478), 18);
    EXPECT_EQ(catalogueTitleSize(479), 20);
    EXPECT_EQ(catalogueTitleSize(1099), 20);
    EXPECT_EQ(catalogueTitleSize(1100), 22);
}

}  // namespace
}  // namespace tavik::catalogue
