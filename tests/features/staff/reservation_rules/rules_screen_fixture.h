/*
 * Supplies JSON samples shaped like the server's replies and a test class that shows a window over
 * a provider container. A test scripts the backend routes with the samples, calls startRules, then
 * places its screen in the window's layout. The current restaurant id goes through a small state
 * provider, so switchResto changes it for everything that watches it while container and window
 * stay in place. The backend, session, container and window are members inherited from the
 * establishment fixture, so startRules fills them in instead of owning its own.
 */
#pragma once

// The staff screens' window over the stand-in back-end (see the establishment fixture), with a
// current restaurant a test may switch, and the samples of the booking rules screens.

#include "features/staff/etablissement/etablissement_screen_fixture.h"
#include "platform/state/provider.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::reservations::rules_test {

// Starts on r1, the id used in the samples and passed to the session overrides. Being optional, it
// can also stand for no current restaurant.
inline const StateProvider<std::optional<QString>> rulesRestoProvider{
    "rulesRestoProvider", [](Ref&) -> std::optional<QString> { return QStringLiteral("r1"); }};

// A complete configuration that meets the form's save rules: rising thresholds, a no-show delay of
// 20 with the hold on, and a late cancellation charge backed by that hold. The covers cap is null,
// which stands for a cap switched off.
inline QJsonObject rulesConfigJson() {
    QJsonArray windows;
    // The two windows fall on different weekdays, so a screen that groups them by day has two days
    // to show.
    windows.append(QJsonObject{{"weekday", 0}, {"start", "12:00"}, {"end", "14:00"}});
    windows.append(QJsonObject{{"weekday", 4}, {"start", "19:00"}, {"end", "22:30"}});
    return QJsonObject{{"id_resto", "r1"},
                       {"enabled", true},
                       {"validation_mode", "AUTO"},
                       {"min_party_size", 1},
                       {"max_party_size", 12},
                       {"lead_time_minutes", 60},
                       {"horizon_days", 60},
                       {"slot_interval_minutes", 30},
                       {"service_windows", windows},
                       {"default_seating_duration_minutes", 90},
                       {"overbooking_percent", 0},
                       {"deposit_enabled", false},
                       {"deposit_mode", "PER_GUEST"},
                       {"deposit_amount", 10},
                       {"auto_disable_ordering", false},
                       {"auto_disable_lead_minutes", 30},
                       {"sms_enabled", true},
                       {"reminder_lead_minutes", 120},
                       {"no_show_delay_minutes", 20},
                       {"buffer_minutes", 15},
                       {"table_inventory_enabled", true},
                       {"auto_assign_online", true},
                       {"created_at", "2026-01-01T10:00:00Z"},
                       {"updated_at", "2026-01-01T10:00:00Z"},
                       {"auto_confirm_max_party_size", 6},
                       {"same_day_cutoff_time", "21:30:00"},
                       {"cancellation_policy_text", "Annulation gratuite jusqu'à 24 h avant."},
                       {"duration_rules", QJsonArray{QJsonObject{{"max_party", 2}, {"minutes", 75}},
                                                     QJsonObject{{"max_party", 6}, {"minutes", 90}}}},
                       {"max_covers_per_slot", QJsonValue::Null},
                       {"hold_enabled", true},
                       {"hold_mode", "PER_GUEST"},
                       {"hold_amount", 15.0},
                       {"hold_min_party_size", 4},
                       {"hold_vat_rate", 10.0},
                       {"hold_link_ttl_minutes", 90},
                       {"online_payment_ready", true},
                       {"late_cancel_charge_enabled", true},
                       {"late_cancel_delay_minutes", 1440}};
}

// Each number serves both as the table number and, after a "t", as its id. With 4 and 7 the tables
// match t4 and t7 of rulesMapJson, seats included, and the range 5 to 6 fits their 4 and 2 seats.
inline QJsonObject rulesCombinationJson(const QString& id, const QString& name, bool active, int t1, int t2) {
    return QJsonObject{
        {"id", id},
        {"id_resto", "r1"},
        {"name", name},
        {"cap_min", 5},
        {"cap_max", 6},
        {"is_active", active},
        {"tables", QJsonArray{QJsonObject{{"id", QString("t%1").arg(t1)}, {"numero", t1}, {"nb_places", 4}},
                              QJsonObject{{"id", QString("t%1").arg(t2)}, {"numero", t2}, {"nb_places", 2}}}},
        {"created_at", "2026-01-01T10:00:00Z"},
        {"updated_at", "2026-01-01T10:00:00Z"}};
}

// Number and seats are JSON values and not integers, so that a counter can send null for both and
// carry its own counter number instead.
inline QJsonObject rulesPlaceJson(const QString& id, const QJsonValue& numero, const QJsonValue& seats,
                                  bool comptoir, const QJsonValue& reservable,
                                  const QJsonValue& numeroComptoir = QJsonValue::Null) {
    QJsonObject place{{"id", id},
                      {"numero", numero},
                      {"nb_places", seats},
                      {"is_comptoir", comptoir},
                      {"numero_comptoir", numeroComptoir}};
    // Only QJsonValue::Undefined omits the key. A plain QJsonValue() is null and is sent as null,
    // which is what t7 gets below.
    if (!reservable.isUndefined()) {
        place["is_reservable"] = reservable;
    }
    return place;
}

// Floor 0 has one place for each state of the flag: true, null, and false on both a counter and a
// table. Floor 1 has two plainly reservable tables, so a selection can span floors.
inline QJsonObject rulesMapJson() {
    return QJsonObject{
        {"all_emplacements",
         QJsonArray{QJsonObject{{"etage", 0},
                                {"emplacements", QJsonArray{rulesPlaceJson("t4", 4, 4, false, true),
                                                            rulesPlaceJson("t7", 7, 2, false, QJsonValue()),
                                                            rulesPlaceJson("k1", QJsonValue::Null,
                                                                           QJsonValue::Null, true, false, 2),
                                                            rulesPlaceJson("t9", 9, 6, false, false)}}},
                    QJsonObject{{"etage", 1},
                                {"emplacements", QJsonArray{rulesPlaceJson("t12", 12, 6, false, true),
                                                            rulesPlaceJson("t14", 14, 2, false, true)}}}}}};
}

// Setup happens in startRules and not in SetUp, because the permissions differ from test to test
// and must be known when the container is built.
class RulesScreenTest : public etablissement::test_support::EtablissementScreenTest {
  protected:
    // The window with these permissions; the current restaurant follows rulesRestoProvider.
    void startRules(PermissionSet permissions) {
        // The clock is fixed before the container exists, so whatever a provider computes from the
        // current time is the same on each run.
        session.clock->setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 12), Qt::UTC));
        // The later overrides replace the permissions, the system services and the restaurant id.
        // The id is read with ref.watch, so a change of rulesRestoProvider makes it recompute; a
        // plain value would stay on r1 for the whole test.
        container = std::make_unique<ProviderContainer>(session.overrides(
            backend, QStringLiteral("r1"),
            {currentPermissionsProvider.overrideWith([permissions] {
                 return std::make_shared<etablissement::test_support::FixedPermissions>(permissions);
             }),
             osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)),
             currentRestoIdProvider.overrideWith([](Ref& ref) { return ref.watch(rulesRestoProvider); })}));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(1280, 900);
        // The scope is attached to the window before any screen is added, so that widgets placed
        // under it later can find their providers.
        provideScope(window.get(), container->scope());
        window->show();
        // Activates the window explicitly, since keyboard focus goes to widgets of the active
        // window and a test run may have no window manager to do it.
        QApplication::setActiveWindow(window.get());
        // Waits for the permissions to load, so that a screen built right after this call starts
        // with them and not in a loading state.
        test::runTask(container->scope().future(currentPermissionsProvider));
    }
    void switchResto(const QString& resto) {
        container->scope().update(rulesRestoProvider, std::optional<QString>(resto));
    }
    // The wildcard answers for whichever restaurant is asked for, and the body keeps the id r1
    // even after switchResto. Scripting a new name before a switch lets a test see that the screen
    // loaded again.
    void scriptResto(const QString& name) {
        backend.on("GET", "/restos/*",
                   StandInResponse::json(QJsonObject{{"id", "r1"},
                                                     {"nom", name},
                                                     {"adresse", "1 rue des Halles"},
                                                     {"is_open", true},
                                                     {"is_active", true}}));
    }
    using StandInResponse = test::StandInResponse;
};

}  // namespace tavik::reservations::rules_test
