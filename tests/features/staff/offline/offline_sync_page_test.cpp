/*
 * Shows the offline synchronisation page over an outbox store and a test backend, then checks its
 * sections, cards, dialogs, toasts and log. A test first fills the store and sets the permission
 * globals, then calls show(), which builds the page and waits for its content. From there it
 * clicks through the page and checks both the widgets and the store, since an action has to change
 * the two. The outbox outlives the provider container, so build() can change the current
 * restaurant and keep the entries.
 */
#include "features/staff/offline/pages/offline_sync_page.h"
#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "core/printing/log_capture.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/one_shot.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace tavik::offline {
namespace {

using test::StandInResponse;

// Route on which the resync tests register the server's answers to the replayed sales.
const QString kPath = QStringLiteral("/pos/offline-encaissement");

// The permission set as a test gives it; none keeps it loading.
std::optional<PermissionSet> g_permissions;
// When it holds a value, the permission set stays loading until the test resolves it; when empty,
// the set loads without waiting.
std::optional<OneShot<bool>> g_permissionsGate;

// Stands in for the permission notifier and reads the two globals when the provider builds it, not
// when the container is created. A test can therefore still change them between SetUp() and
// show().
class FixedPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        if (g_permissionsGate) {
            co_await *g_permissionsGate;
        }
        // Read after the gate, so a value set while loading would count. An unset value gives an
        // empty set, which grants nothing.
        co_return g_permissions.value_or(PermissionSet{});
    }
};

OfflineOutboxEntry entry(const QString& key, OfflineEntryStatus status,
                         const QString& resto = QStringLiteral("r1")) {
    OfflineOutboxEntry e = test::pendingSale(key, resto);
    // 9:05 is taken as local time and then stored in UTC, so the page shows 09h05 in any time zone
    // once it converts back.
    e.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(9, 5), Qt::LocalTime).toUTC();
    e.createdAt = e.capturedAt;
    e.displayLabel = QStringLiteral("Vente ") + key;
    e.status = status;
    return e;
}

class OfflineSyncPageTest : public ::testing::Test {
  protected:
    // The globals outlive a test, so both are set again here; otherwise a refused permission or a
    // closed gate would leak into the next test. The default set grants the one permission the
    // page's content needs.
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        g_permissions = PermissionSet{PermissionCode::cashSessionClose};
        g_permissionsGate.reset();
        build(QStringLiteral("r1"));
    }
    // The page was built on the container's scope, so the window holding it goes first.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // Replaces the container and removes the old window before it, for the same reason as
    // TearDown(). The session is kept, so entries already stored are seen by the new container.
    // `page` points to a deleted widget until show() is called again.
    void build(std::optional<QString> restoId) {
        window.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, std::move(restoId),
            {currentPermissionsProvider.overrideWith([] { return std::make_shared<FixedPermissions>(); })}));
    }

    // The result of the final wait is ignored on purpose: with the permission refused or still
    // loading the button does not appear, and show() simply goes on after 500 ms so that the test
    // can check what is there instead.
    OfflineSyncPage* show() {
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        // The scope is attached to the window before the page is created under it, so widgets that
        // look for a scope through their parents find it from the start.
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new OfflineSyncPage(container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        test::flushEvents();
        // The page shows its content once the permission set has loaded (it may be held back).
        (void)test::waitUntil(
            [&] { return !test::findAllByText(page, QStringLiteral("Relancer la synchro")).isEmpty(); },
            500ms);
        return page;
    }

    // Read from the current container at each call, so it follows a build() made in the middle of
    // a test.
    OfflineOutboxStore& store() { return *container->read(offlineOutboxStoreProvider); }
    // A toast without description reads "title | ", with nothing after the separator.
    QStringList toastTitles() {
        QStringList titles;
        for (const ToastConfig& t : container->read(toastNotifierProvider)) {
            titles << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return titles;
    }
    QList<QWidget*> cards() { return page->findChildren<QWidget*>(QStringLiteral("outboxEntryCard")); }
    // Finds a card by the key it carries, not by its text or position, which change with status
    // and section. Null means that the entry has no card, and tests use this as an expected result
    // too.
    QWidget* card(const QString& key) {
        for (QWidget* c : cards()) {
            if (c->property("idempotencyKey").toString() == key) {
                return c;
            }
        }
        return nullptr;
    }
    // value(0) gives null on an empty list, so the same call serves to wait for the dialog to open
    // and to close.
    QWidget* modal() { return TavikModalOverlay::openIn(window.get()).value(0); }
    // Clicks the confirmation's "Abandonner" (the card below has a button of the same text).
    void confirmAbandon() {
        // The search starts at the modal, which keeps the card's own button out of it. If several
        // buttons matched, the last would be taken.
        QPushButton* confirm = nullptr;
        for (QPushButton* b : modal()->findChildren<QPushButton*>()) {
            if (test::shownText(b) == QStringLiteral("Abandonner")) {
                confirm = b;
            }
        }
        ASSERT_NE(confirm, nullptr);
        test::click(confirm);
    }

    // Members are destroyed in reverse order, so the backend and session outlive the container and
    // window that use them. `prefs` refers into `session` and must stay declared after it.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::shared_ptr<InMemoryPreferenceStore>& prefs = session.prefs;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    OfflineSyncPage* page = nullptr;
};

TEST_F(OfflineSyncPageTest, EmptyOutbox) {
    show();
    EXPECT_TRUE(test::waitForText(page, QStringLiteral("Synchronisation hors-ligne")));
    EXPECT_TRUE(test::waitForText(page, QStringLiteral("Aucun encaissement hors-ligne à synchroniser.")));
    test::saveSnapshot(window.get(), QStringLiteral("offline_sync_empty"));
    test::expectNothingClipped(window.get());
}

TEST_F(OfflineSyncPageTest, OnlySealedEntriesShowNoSectionAndNoEmptyText) {
    // A sealed entry is finished and gets no card, yet it keeps the outbox from being empty, so
    // the "nothing to synchronise" text must stay away as well.
    store().upsert(entry(QStringLiteral("s"), OfflineEntryStatus::sealed));
    show();
    test::flushEvents();
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(test::findByText(page, QStringLiteral("Aucun encaissement hors-ligne à synchroniser.")),
              nullptr);
}

TEST_F(OfflineSyncPageTest, SectionsInOrderWithTheirCardsAndBadges) {
    OfflineOutboxEntry failed = entry(QStringLiteral("f"), OfflineEntryStatus::failed);
    failed.lastError = QStringLiteral("Ligne inconnue");
    // Stored in another order than the sections appear in, so the headers checked below cannot be
    // right merely by following insertion.
    store().upsert(entry(QStringLiteral("p"), OfflineEntryStatus::pending));
    store().upsert(failed);
    store().upsert(entry(QStringLiteral("c"), OfflineEntryStatus::conflict));
    store().upsert(entry(QStringLiteral("d"), OfflineEntryStatus::dead));
    store().upsert(entry(QStringLiteral("y"), OfflineEntryStatus::syncing));
    store().upsert(entry(QStringLiteral("ok"), OfflineEntryStatus::sealed));
    show();

    QStringList headers;
    for (QLabel* title : page->findChildren<QLabel*>(QStringLiteral("sectionTitle"))) {
        headers << title->text();
    }
    // The entry being synchronised is counted with the pending one, hence (2) in the last section.
    // Of the six stored entries the sealed one has no card, which leaves five.
    EXPECT_EQ(headers, (QStringList{"Conflits à arbitrer (1)", "Rejeu abandonné (à arbitrer) (1)",
                                    "Échecs de synchronisation (1)", "En attente de synchronisation (2)"}));
    ASSERT_EQ(cards().size(), 5);
    EXPECT_EQ(card(QStringLiteral("ok")), nullptr);
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("y")), QStringLiteral("statusLabel"))),
              QStringLiteral("Synchronisation…"));
    // Entries still waiting or on their way offer no way to abandon them, while the conflict,
    // which needs a decision, does.
    EXPECT_EQ(test::findByName(card(QStringLiteral("y")), QStringLiteral("abandonButton")), nullptr);
    EXPECT_EQ(test::findByName(card(QStringLiteral("p")), QStringLiteral("abandonButton")), nullptr);
    EXPECT_NE(test::findByName(card(QStringLiteral("c")), QStringLiteral("abandonButton")), nullptr);
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("d")), QStringLiteral("statusLabel"))),
              QStringLiteral("Irrécupérable"));
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("f")), QStringLiteral("lastError"))),
              QStringLiteral("Ligne inconnue"));
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("p")), QStringLiteral("entryDetails"))),
              QStringLiteral("Vente comptoir • 09h05 • ESPECES"));
    test::saveSnapshot(window.get(), QStringLiteral("offline_sync_sections"));
    test::expectNothingClipped(window.get());
}

TEST_F(OfflineSyncPageTest, OtherEstablishmentNote) {
    store().upsert(entry(QStringLiteral("mine"), OfflineEntryStatus::pending));
    store().upsert(entry(QStringLiteral("theirs"), OfflineEntryStatus::failed, QStringLiteral("r2")));
    show();
    EXPECT_EQ(test::findByName(card(QStringLiteral("mine")), QStringLiteral("otherEstablishment")), nullptr);
    EXPECT_EQ(test::shownText(
                  test::findByName(card(QStringLiteral("theirs")), QStringLiteral("otherEstablishment"))),
              QStringLiteral("Autre établissement — rebasculez dessus pour la synchroniser."));

    // With no current restaurant there is nothing to compare the entry's r2 with, so the note
    // disappears while its card stays listed.
    build(std::nullopt);
    show();
    EXPECT_EQ(test::findByName(card(QStringLiteral("theirs")), QStringLiteral("otherEstablishment")),
              nullptr);
}

TEST_F(OfflineSyncPageTest, TimesAndTitles) {
    // Hours are padded to two digits, with an "h" in place of the colon.
    EXPECT_EQ(captureTime(QDateTime(QDate(2025, 3, 5), QTime(9, 5), Qt::LocalTime)), QStringLiteral("09h05"));
    EXPECT_EQ(captureTime(QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::LocalTime)),
              QStringLiteral("14h30"));
    OfflineOutboxEntry unnamed = entry(QStringLiteral("u"), OfflineEntryStatus::conflict);
    // Without a label the card falls back to the kind of sale and its payment, and the dialog to
    // "cet encaissement".
    unnamed.displayLabel.clear();
    store().upsert(unnamed);
    show();
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("u")), QStringLiteral("entryTitle"))),
              QStringLiteral("Vente comptoir — ESPECES"));

    // The confirmation names "cet encaissement"; dismissing it removes nothing.
    test::click(test::findByName(card(QStringLiteral("u")), QStringLiteral("abandonButton")));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(modal(), QStringLiteral("Abandonner cet encaissement ?")));
    EXPECT_NE(test::findByText(modal(), QStringLiteral("« cet encaissement »"), test::TextMatch::Contains),
              nullptr);
    test::clickText(modal(), QStringLiteral("Annuler"));
    // The store is checked after the dialog has closed, because a removal would follow from its
    // answer.
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    EXPECT_TRUE(store().find(QStringLiteral("u")).has_value());
}

TEST_F(OfflineSyncPageTest, ConfirmedAbandonRemovesTheEntryLogsItAndTellsTheUser) {
    store().upsert(entry(QStringLiteral("c"), OfflineEntryStatus::conflict));
    store().upsert(entry(QStringLiteral("p"), OfflineEntryStatus::pending));
    show();
    // Capture begins after the page has opened and before the click, so the line found later comes
    // from the abandon itself.
    printing_test::LogCapture log("tavik.offline");
    test::click(test::findByName(card(QStringLiteral("c")), QStringLiteral("abandonButton")));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_NE(test::findByText(modal(), QStringLiteral("« Vente c »"), test::TextMatch::Contains), nullptr);
    confirmAbandon();
    // The store and the page are waited for separately, since the card goes when the page next
    // rebuilds, which may be after the entry has left the store.
    ASSERT_TRUE(test::waitUntil([&] { return !store().find(QStringLiteral("c")).has_value(); }));
    ASSERT_TRUE(test::waitUntil([&] { return card(QStringLiteral("c")) == nullptr; }));
    EXPECT_TRUE(toastTitles().contains(
        QStringLiteral("Encaissement abandonné | L'entrée hors-ligne a été retirée de la file.")));
    EXPECT_TRUE(log.contains(QStringLiteral("abandonné c")));
    EXPECT_NE(card(QStringLiteral("p")), nullptr);
}

TEST_F(OfflineSyncPageTest, ResyncMakesDeadEntriesPendingDrainsAndReports) {
    store().upsert(entry(QStringLiteral("a"), OfflineEntryStatus::pending));
    store().upsert(entry(QStringLiteral("d"), OfflineEntryStatus::dead));
    store().upsert(entry(QStringLiteral("x"), OfflineEntryStatus::pending));
    // The answer depends on the key in the request and not on the order of the calls: x is refused
    // with 409 while a and d succeed. That gives the toast's 2 synchronised and 1 to check.
    backend.on("POST", kPath, [](const test::RecordedRequest& r) {
        return r.jsonObject().value("idempotency_key").toString() == "x"
                   ? StandInResponse::json(QJsonObject{{"detail", "Vente déjà clôturée"}}, 409)
                   : StandInResponse::json(QJsonObject{{"numero_ticket_addition", 7}});
    });
    show();
    test::clickText(page, QStringLiteral("Relancer la synchro"));
    // Must hold right after the click, before any event runs; otherwise the wait that follows
    // could end before the pass has begun.
    EXPECT_TRUE(page->isSyncing());
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSyncing(); }));
    EXPECT_TRUE(toastTitles().contains(
        QStringLiteral("Synchronisation terminée | 2 encaissement(s) synchronisé(s), 1 à vérifier.")));
    // The two sealed sales lose their cards, the formerly dead one included. The refused sale
    // stays as a conflict, with the server's detail as its error.
    EXPECT_EQ(cards().size(), 1);
    EXPECT_NE(card(QStringLiteral("x")), nullptr);
    EXPECT_NE(test::findByText(page, QStringLiteral("Conflits à arbitrer (1)")), nullptr);
    EXPECT_EQ(test::shownText(test::findByName(card(QStringLiteral("x")), QStringLiteral("lastError"))),
              QStringLiteral("Vente déjà clôturée"));
}

TEST_F(OfflineSyncPageTest, ResyncWhileAnotherPassRunsSaysSo) {
    store().upsert(entry(QStringLiteral("a"), OfflineEntryStatus::pending));
    store().upsert(entry(QStringLiteral("d"), OfflineEntryStatus::dead));
    backend.on("POST", kPath,
               StandInResponse::json(QJsonObject{{"numero_ticket_addition", 7}}).heldUntilReleased());
    // The first pass is started outside the page and kept in `running`. Waiting for its held
    // request makes sure that it is in progress when the button is clicked, so the page's own pass
    // is turned away.
    auto running = container->read(offlineSyncServiceProvider)->drainAll();
    ASSERT_TRUE(backend.waitForHeld(1));
    show();
    test::clickText(page, QStringLiteral("Relancer la synchro"));
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSyncing(); }));
    EXPECT_TRUE(toastTitles().contains(
        QStringLiteral("Synchronisation en cours | Une synchronisation est déjà en cours.")));
    // The dead entry has become pending although no new pass was started, so a later pass can take
    // it up.
    EXPECT_EQ(store().find(QStringLiteral("d"))->status, OfflineEntryStatus::pending);
    // The first pass is released and run to its end here, so that it does not outlive the
    // container it works on.
    backend.releaseHeld();
    test::runTask(std::move(running));
}

TEST_F(OfflineSyncPageTest, WithoutThePermissionOnlyTheRefusalShows) {
    store().upsert(entry(QStringLiteral("c"), OfflineEntryStatus::conflict));
    // Any set without cashSessionClose will do. A conflict is stored beforehand so that the
    // absence of cards comes from the refusal and not from an empty outbox.
    g_permissions = PermissionSet{PermissionCode::dashboardView};
    show();
    EXPECT_TRUE(test::waitForText(
        page, QStringLiteral("Vous n'avez pas les droits pour arbitrer les encaissements hors-ligne.")));
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(test::findByText(page, QStringLiteral("Relancer la synchro")), nullptr);
}

TEST_F(OfflineSyncPageTest, WaitsForThePermissionSetBeforeShowingAnything) {
    store().upsert(entry(QStringLiteral("c"), OfflineEntryStatus::conflict));
    // An open question is not a refusal: while the set is loading, neither the refusal text nor
    // the entries may appear. Resolving the gate then brings the card without reopening the page.
    g_permissionsGate.emplace();
    show();
    EXPECT_EQ(
        test::findByText(
            page, QStringLiteral("Vous n'avez pas les droits pour arbitrer les encaissements hors-ligne.")),
        nullptr);
    EXPECT_TRUE(cards().isEmpty());
    g_permissionsGate->resolve(true);
    ASSERT_TRUE(test::waitUntil([&] { return card(QStringLiteral("c")) != nullptr; }));
}

TEST_F(OfflineSyncPageTest, UnreadableEntryIsListedAndCanBeAbandoned) {
    store().upsert(entry(QStringLiteral("a"), OfflineEntryStatus::pending));
    // The broken entry is added to the stored JSON directly, because upsert() takes a complete
    // entry and could not write one with just a key and a restaurant. The valid entry a stays
    // first in the list.
    Json list = Json::parse(prefs->getString(QString::fromLatin1(OfflineOutboxStore::kKey)).value());
    list.append(Json::parse(R"({"idempotencyKey":"broken","idResto":"r1"})"));
    prefs->setString(QString::fromLatin1(OfflineOutboxStore::kKey), list.toText());
    show();
    EXPECT_NE(test::findByText(page, QStringLiteral("Entrées illisibles (à arbitrer) (1)")), nullptr);
    QWidget* unreadable = page->findChild<QWidget*>(QStringLiteral("unreadableCard"));
    ASSERT_NE(unreadable, nullptr);
    test::click(test::findByName(unreadable, QStringLiteral("abandonButton")));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    confirmAbandon();
    ASSERT_TRUE(test::waitUntil([&] { return store().readUnreadable().isEmpty(); }));
    // One unsynchronised entry remains, a, so abandoning the unreadable one has left its readable
    // neighbour in place.
    EXPECT_EQ(store().unsyncedCount(QStringLiteral("r1")), 1);
    ASSERT_TRUE(test::waitUntil(
        [&] { return page->findChild<QWidget*>(QStringLiteral("unreadableCard")) == nullptr; }));
}

}  // namespace
}  // namespace tavik::offline
