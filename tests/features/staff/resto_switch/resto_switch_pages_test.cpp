// The back-office pages that list one restaurant's records, over the stand-in back-end: a switch
// to another restaurant shows the loading view (the rows and buttons kept would act on the former
// restaurant's records), a refresh of the same restaurant keeps the rows on screen.

#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/clients_pro/e_invoice_emission/pages/einvoice_emissions_page.h"
#include "features/staff/clients_pro/e_invoice_emission/state/einvoice_emission_providers.h"
#include "features/staff/clients_pro/pages/clients_pro_balance_agee_page.h"
#include "features/staff/clients_pro/state/balance_agee_providers.h"
#include "features/staff/reservations/config/pages/reservation_reservable_tables_page.h"
#include "features/staff/reservations/config/state/reservable_tables_controller.h"
#include "features/staff/settings/pages/settings_virements_page.h"
#include "features/staff/stocks/inventaires/inventaires_page.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "platform/state/provider.h"
#include "router/app_router.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include "features/staff/clients_pro/receivables_fixtures.h"
#include "features/staff/reservation_rules/rules_screen_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

using namespace Qt::StringLiterals;

namespace tavik {
namespace {

using test::StandInResponse;

// Runs one scenario over a table of five page descriptions, so a page is covered by adding an
// entry. The current restaurant is a state provider that starts at r1; the test puts it behind
// currentRestoIdProvider, and updating it is the switch. Each entry gives the address, the answer,
// the widget names to look for and the way to refresh, and the fixture turns those names into
// visibility checks. Answers held by the back-end keep a request pending, which gives the test
// time to look at the screen in between.
const StateProvider<std::optional<QString>> switchedRestoProvider{
    "switchedRestoProvider", [](Ref&) -> std::optional<QString> { return QStringLiteral("r1"); }};

// One answer serves both restaurants, so the rows after the switch look like those before it. Only
// the loading view in between shows that the page let go of the first set.
struct SwitchedPage {
    const char* name;
    QString path;  // the list's address, "%1" for the restaurant
    QJsonValue answer;
    std::function<QWidget*(Scope)> open;
    QString rows;     // a widget of the data view
    QString loading;  // the loading view
    std::function<void(Scope)> refresh;
};

// The record names r1 even when it is served for r2; the test looks only for a visible card, not
// for its content.
QJsonObject countJson() {
    return QJsonObject{{"id", "c1"},
                       {"statut", "EN_COURS"},
                       {"date_inventaire", "2025-03-12T07:30:00"},
                       {"id_resto", "r1"},
                       {"id_user", "user-camille"},
                       {"total_lignes", 42},
                       {"lignes_comptees", 30},
                       {"lignes_avec_ecart", 4},
                       {"created_at", "2025-03-01T07:00:00Z"},
                       {"updated_at", "2025-03-01T07:00:00Z"}};
}

// The test fills %1 with r1 and then r2. The transfer settings provider takes the restaurant as an
// argument, so its refresh names r1 outright; that fits only because the refresh runs before the
// switch.
QList<SwitchedPage> switchedPages() {
    return {
        {"reservable tables", u"/tables/map/%1"_s, reservations::rules_test::rulesMapJson(),
         [](Scope s) { return new reservations::ReservationReservableTablesPage(s); },
         u"reservableSwitch_t4"_s, u"reservableTablesLoading"_s,
         [](Scope s) { s.invalidate(reservations::reservationReservableTablesControllerProvider); }},
        {"stock-takes", u"/stock-inventory-counts/by-resto/%1"_s, QJsonArray{countJson()},
         [](Scope s) { return new stocks::InventairesPage(s); }, u"inventoryCountCard"_s,
         u"inventairesSkeleton"_s, [](Scope s) { s.invalidate(stocks::stockInventoryCountsListProvider); }},
        {"aged balance", u"/balance-agee/by-resto/%1"_s,
         clients_pro::fixtures::balanceAgeeJson(QJsonArray{clients_pro::fixtures::balanceLigneJson(
             u"cp-1"_s, u"Atelier Lumière"_s, u"1234.56"_s,
             QJsonArray{clients_pro::fixtures::factureImpayeeJson(u"f1"_s)})}),
         [](Scope s) { return new clients_pro::ClientsProBalanceAgeePage(s); }, u"balanceAgeeLigneRow"_s,
         u"balanceAgeeSkeleton"_s, [](Scope s) { s.invalidate(clients_pro::balanceAgeeProvider); }},
        {"e-invoice transmissions", u"/einvoice-emission/by-resto/%1"_s,
         QJsonArray{clients_pro::fixtures::emissionJson(u"e1"_s)},
         [](Scope s) { return new clients_pro::EInvoiceEmissionsPage(s); }, u"einvoiceEmissionsScroll"_s,
         u"einvoiceEmissionsLoading"_s, [](Scope s) { s.invalidate(clients_pro::emissionsByRestoProvider); }},
        {"transfer settings", u"/paiements-fournisseur/capabilities/%1"_s,
         QJsonObject{{"rail_actif", true}, {"virement_resto_actif", true}, {"plafond", "1234.5"}},
         [](Scope s) { return new settings::SettingsVirementsPage(s); }, u"virementsCard"_s,
         u"virementsLoading"_s, [](Scope s) { s.invalidate(achats::virementCapabilitiesProvider(u"r1"_s)); }},
    };
}

class RestoSwitchPagesTest : public test::StaffScreenTest {
  protected:
    // A widget of that name on screen, outside the loading view (whose placeholders may bear the
    // rows' names).
    bool shows(QWidget* page, const QString& name, const QString& outside = {}) {
        // Several widgets can bear the same name, one per row for example, so a single visible
        // match is enough.
        for (QWidget* widget : page->findChildren<QWidget*>(name)) {
            bool inside = false;
            // Climbs from the parent to the root looking for the excluded view. With no name in
            // outside the loop ends at once and nothing is excluded, which is how the loading view
            // itself is looked up.
            for (QWidget* up = widget->parentWidget(); up && !outside.isEmpty(); up = up->parentWidget()) {
                inside = inside || up->objectName() == outside;
            }
            // isVisible() is false when a parent is hidden, so a view that still exists but is not
            // shown does not count.
            if (widget->isVisible() && !inside) {
                return true;
            }
        }
        return false;
    }
    bool showsRows(QWidget* page, const SwitchedPage& c) { return shows(page, c.rows, c.loading); }
};

// All pages share this one test body. A failing ASSERT leaves it at once, so the pages after it
// are not run, while a failing EXPECT lets the loop go on.
TEST_F(RestoSwitchPagesTest, ANewRestaurantShowsTheLoadingViewARefreshKeepsTheRows) {
    for (const SwitchedPage& c : switchedPages()) {
        SCOPED_TRACE(c.name);
        backend.clearScripts();
        backend.on("GET", c.path.arg(u"r1"_s), StandInResponse::json(c.answer));
        // Held from the start, so the later switch is seen while its request is still open.
        backend.on("GET", c.path.arg(u"r2"_s), StandInResponse::json(c.answer).heldUntilReleased());
        start({PermissionCode::stockRead, PermissionCode::inventaireRegister, PermissionCode::relancesRead,
               PermissionCode::relancesSendManual, PermissionCode::facturesRead,
               PermissionCode::paiementsFournisseurExecute},
              {1280, 800}, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC),
              {test::signedInOwnerOverride(), currentRestoIdProvider.overrideWith([](Ref& ref) {
                   // It has to be watch: the override is then computed again when the switch
                   // provider changes. A plain read would leave the page on r1.
                   return ref.watch(switchedRestoProvider);
               })});
        scope().read(appRouterProvider)->attach(scope());
        QWidget* page = place(c.open(scope()));
        ASSERT_TRUE(test::waitUntil([&] { return showsRows(page, c); }));

        // The same restaurant again: the rows stay while the answer is awaited.
        backend.on("GET", c.path.arg(u"r1"_s), StandInResponse::json(c.answer).heldUntilReleased());
        c.refresh(scope());
        // Until the second request is pending, visible rows would prove nothing, as they could
        // simply be those of the first load.
        ASSERT_TRUE(backend.waitForHeld(1));
        test::flushEvents();
        EXPECT_TRUE(showsRows(page, c));
        EXPECT_FALSE(shows(page, c.loading));
        backend.releaseHeld();
        // Gives the released answer time to arrive before the restaurant changes.
        test::runEventsFor(std::chrono::milliseconds(50));

        // Another restaurant: nothing of the former one stays to act on.
        scope().update(switchedRestoProvider, std::optional<QString>(u"r2"_s));
        ASSERT_TRUE(backend.waitForHeld(1));
        // Both conditions are tested in the same poll, so a moment with the loading view and the
        // old rows together does not pass.
        EXPECT_TRUE(test::waitUntil([&] { return shows(page, c.loading) && !showsRows(page, c); }));
        backend.releaseHeld();
        EXPECT_TRUE(test::waitUntil([&] { return showsRows(page, c) && !shows(page, c.loading); }));
        stop();
    }
}

}  // namespace
}  // namespace tavik
