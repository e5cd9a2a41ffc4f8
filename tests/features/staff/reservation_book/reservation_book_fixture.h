/*
 * Builds the application's provider container over a scripted back-end and hosts it in a bare
 * window, so that tests drive real widgets without a network. The free functions produce
 * server-shaped JSON, which a test adjusts and then scripts as answers. A test first scripts the
 * room, then calls start, which sets the clock, creates the container and the window and resolves
 * the permissions. Sheets opened after that read everything through the container's scope. Helpers
 * for the topmost modal and the toasts let the test see the result, and the teardown removes the
 * window before the container.
 */
#pragma once

// The reservation book over the stand-in back-end: restaurant "r1", a fake clock at 19:50 on
// Wednesday 18 March 2026 (local time), a permission set chosen by the test, recorded clipboard,
// and the bookings, tables and booking rules as the server sends them.

#include "core/offline/offline_test_session.h"
#include "core/permissions/current_permissions.h"
#include "core/toast/toast_notifier.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace tavik::reservations::book_test {

// The one day shared by the clock and the helpers below; moving it shifts bookings and clock
// together, so relative delays stay the same.
inline const QDate kBookDay(2026, 3, 18);

// Takes a local wall-clock time and writes it in UTC with milliseconds. On a machine one hour
// ahead of UTC, 20:00 becomes 2026-03-18T19:00:00.000Z. Tests can thus expect local times on
// screen whatever the machine's zone.
inline QString bookIso(QTime time, int dayOffset = 0) {
    return QDateTime(kBookDay.addDays(dayOffset), time).toUTC().toString(Qt::ISODateWithMs);
}

// Replaces the permission lookup with a fixed set. The set is kept and copied out on each build,
// so a rebuild gives the same answer.
class BookPermissions : public CurrentPermissionsNotifier {
  public:
    explicit BookPermissions(PermissionSet set) : set_(std::move(set)) {}
    QCoro::Task<PermissionSet> build(Ref&) override { co_return set_; }

  private:
    PermissionSet set_;
};

// A plain staff booking for 4 people over 90 minutes, not placed at any table. It has no hold,
// hold_link or tables key; tests add those they need. The id also makes the reference: "a1" gives
// "RES-a1".
inline QJsonObject bookReservationJson(const QString& id, const QString& status, QTime at,
                                       const QString& name = QStringLiteral("Martin")) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"reference", QString(QStringLiteral("RES-") + id)},
                       {"status", status},
                       {"placement_status", "UNASSIGNED"},
                       {"source", "STAFF"},
                       {"reserved_at", bookIso(at)},
                       {"party_size", 4},
                       {"seating_duration_minutes", 90},
                       {"customer_name", name},
                       {"customer_phone", "+33612345678"},
                       {"deposit_required", false},
                       {"created_at", bookIso(QTime(9, 0))},
                       {"updated_at", bookIso(QTime(9, 0))}};
}

// Works on its own copy, so the caller's booking stays unplaced. Only the placement changes, not
// the status.
inline QJsonObject bookPlaced(QJsonObject reservation, const QJsonArray& tables) {
    reservation["placement_status"] = "ASSIGNED";
    reservation["tables"] = tables;
    // A single table is repeated in the flat id_table and table_numero fields. With tables 4 and 5
    // both stay absent, and only the tables list tells the placement.
    if (tables.size() == 1) {
        reservation["id_table"] = tables[0].toObject()["id"];
        reservation["table_numero"] = tables[0].toObject()["numero"];
    }
    return reservation;
}

inline QJsonObject bookTableRef(const QString& id, int numero, int seats = 4) {
    return QJsonObject{{"id", id}, {"numero", numero}, {"nb_places", seats}};
}

// An authorised hold that nobody has tried to charge: zero attempts and no failure code. Consent
// falls at 09:05, five minutes after the booking's creation time.
inline QJsonObject bookActiveHold(double amount = 40.0) {
    return QJsonObject{{"id", "h1"},
                       {"status", "ACTIVE"},
                       {"amount_ttc", amount},
                       {"vat_rate", 10},
                       {"consent_at", bookIso(QTime(9, 5))},
                       {"consent_text_version", "2026-09-v3"},
                       {"charge_attempts", 0},
                       {"created_at", bookIso(QTime(9, 5))},
                       {"updated_at", bookIso(QTime(9, 5))},
                       {"card_brand", "Visa"},
                       {"card_last4", "4242"}};
}

// The total follows the number of items, so the page is complete and nothing is left to fetch
// beyond it.
inline QJsonObject bookDayList(const QJsonArray& items) {
    return QJsonObject{{"items", items},
                       {"total", items.size()},
                       {"offset", 0},
                       {"limit", 200},
                       {"date", kBookDay.toString(Qt::ISODate)}};
}

// Two floors of tables (numbers 1 to 6 and 11 to 12).
inline QJsonArray bookFloors() {
    QJsonArray ground;
    // Table 1 is the only one with 2 seats, too small for the default party of 4, which gives
    // tests a table to be turned down on size.
    for (int n = 1; n <= 6; ++n) {
        ground.append(QJsonObject{{"id", QStringLiteral("t%1").arg(n)},
                                  {"numero", n},
                                  {"nb_places", n == 1 ? 2 : 4},
                                  {"is_reservable", true}});
    }
    QJsonArray upstairs;
    for (int n = 11; n <= 12; ++n) {
        // The upstairs tables carry no is_reservable key, unlike those on the ground floor.
        upstairs.append(QJsonObject{{"id", QStringLiteral("t%1").arg(n)}, {"numero", n}, {"nb_places", 6}});
    }
    return QJsonArray{QJsonObject{{"etage", 0}, {"emplacements", ground}},
                      QJsonObject{{"etage", 1}, {"emplacements", upstairs}}};
}

// Holds everything a test needs for the book. The container and the window do not exist until
// start runs, so helpers that use them must not be called earlier.
class ReservationBookTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    // The window goes first because its widgets work through the container's scope; the other
    // order would leave them pointing at a destroyed container.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    void start(PermissionSet permissions = {PermissionCode::reservationRead,
                                            PermissionCode::reservationManage,
                                            PermissionCode::reservationCharge},
               QSize size = {1280, 800}) {
        // Set before the container is built, so that no provider can see another time.
        session.clock->setNow(QDateTime(kBookDay, QTime(19, 50)).toUTC());
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, QStringLiteral("r1"),
            {currentPermissionsProvider.overrideWith(
                 [permissions] { return std::make_shared<BookPermissions>(permissions); }),
             osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))}));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(size);
        // The scope is attached before the window is shown and before any page or sheet is put
        // into it, so children can find it from their first build.
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Runs the permission future to its end, so a test never opens a sheet while the rights
        // are still loading.
        test::runTask(container->scope().future(currentPermissionsProvider));
    }
    Scope scope() { return container->scope(); }
    template <class P>
    P* place(P* page) {
        // Adding to the layout makes the window the page's parent, so the page is deleted with it
        // and the caller must not delete the returned pointer.
        window->layout()->addWidget(page);
        page->show();
        return page;
    }
    // Gives the last of the open overlays, or null when there is none. Waits use the null to know
    // that everything has closed, so look it up again after running events.
    TavikModalOverlay* topModal() {
        const auto open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    QStringList toasts() {
        QStringList out;
        // Joins the toasts on screen with those still queued, so a message counts even if another
        // one is holding its place. An absent description leaves the separator at the end, as in
        // "Table assignée | ".
        const QList<ToastConfig> shown =
            container->read(toastNotifierProvider) + scope().notifier(toastNotifierProvider).waiting();
        for (const ToastConfig& t : shown) {
            out << t.title + QStringLiteral(" | ") + t.description.value_or(QString());
        }
        return out;
    }
    // The floor map, the booking rules and the restaurant's users, answered as a working day.
    void scriptRoom(int noShowDelay = 15) {
        // The wildcard stands for the last part of the path, so the floors are served whatever is
        // asked for there.
        backend.on("GET", "/tables/map/*",
                   test::StandInResponse::json(QJsonObject{{"all_emplacements", bookFloors()}}));
        // The no-show delay is the one value a test can vary; validation is manual and deposits
        // are off.
        backend.on("GET", "/reservations/config",
                   test::StandInResponse::json(QJsonObject{{"id_resto", "r1"},
                                                           {"enabled", true},
                                                           {"validation_mode", "MANUAL"},
                                                           {"min_party_size", 1},
                                                           {"max_party_size", 12},
                                                           {"lead_time_minutes", 0},
                                                           {"horizon_days", 60},
                                                           {"slot_interval_minutes", 15},
                                                           {"service_windows", QJsonArray{}},
                                                           {"default_seating_duration_minutes", 90},
                                                           {"overbooking_percent", 0},
                                                           {"deposit_enabled", false},
                                                           {"deposit_mode", "PER_GUEST"},
                                                           {"deposit_amount", 0},
                                                           {"auto_disable_ordering", false},
                                                           {"auto_disable_lead_minutes", 30},
                                                           {"sms_enabled", true},
                                                           {"reminder_lead_minutes", 120},
                                                           {"no_show_delay_minutes", noShowDelay},
                                                           {"buffer_minutes", 15},
                                                           {"table_inventory_enabled", true},
                                                           {"auto_assign_online", false},
                                                           {"created_at", bookIso(QTime(9, 0), -30)},
                                                           {"updated_at", bookIso(QTime(9, 0), -30)}}));
        backend.on("GET", "/users/by-resto/r1", test::StandInResponse::json(QJsonArray{}));
    }

    // Members are destroyed from last to first, so the back-end and the session outlive the
    // container built over them, even without the teardown.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Shared with the container through the override, so a test reads the clipboard on the very
    // object that the widgets wrote to.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

}  // namespace tavik::reservations::book_test
