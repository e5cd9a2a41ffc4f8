#include "router/app_routes.h"

#include "app/bootstrap_page.h"
#include "features/admin/shell/pages/admin_shell_page.h"
#include "features/auth/pages/auth_page.h"
#include "features/auth/pages/force_change_password_page.h"
#include "features/auth/pages/pin_user_login_page.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "features/staff/cfd/pages/cfd_page.h"
#include "features/staff/click_and_collect/pages/click_and_collect_dashboard_page.h"
#include "features/staff/dashboard/dashboard_page.h"
#include "features/staff/exploitation/click_and_collect/pages/click_and_collect_config_page.h"
#include "features/staff/exploitation/loyalty/pages/loyalty_config_page.h"
#include "features/staff/exploitation/map_live_page.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/pages/resume_table_page.h"
#include "features/staff/exploitation/reservation/pages/reservation_combinations_page.h"
#include "features/staff/exploitation/reservation/pages/reservation_config_page.h"
#include "features/staff/exploitation/reservation/pages/reservation_reservable_tables_page.h"
#include "features/staff/groupe/pages/groupe_acces_page.h"
#include "features/staff/groupe/pages/groupe_dashboard_page.h"
#include "features/staff/help/pages/help_page.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "features/staff/kds/pages/preparation_page.h"
#include "features/staff/offline/pages/offline_sync_page.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"
#include "features/staff/reservations/reservations_dashboard_page.h"
#include "features/staff/service/pages/service_page.h"
#include "features/staff/settings/settings_shell_page.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "router/achats_routes.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/clients_pro_routes.h"
#include "router/comptabilite_routes.h"
#include "router/etablissement_routes.h"
#include "router/form_switch.h"
#include "router/guest_routes.h"
#include "router/publisher_routes.h"
#include "router/route_entries.h"
#include "router/route_names.h"
#include "router/settings_routes.h"
#include "router/stocks_routes.h"
#include "router/ventes_routes.h"
#include "shared/widgets/gated_page.h"

#include <iterator>

namespace tavik {

namespace {

using namespace route_args;
using route_entries::append;
using route_entries::entry;
using route_entries::goesTo;
using route_entries::shellIndex;

std::optional<exploitation::AdditionRouteArgs> additionArgsOf(const RouteState& state) {
    const auto* args = state.extraIf<exploitation::AdditionRouteArgs>();
    return args ? std::optional<exploitation::AdditionRouteArgs>(*args) : std::nullopt;
}

}  // namespace

std::vector<RouteEntry> appRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    const auto guard = [&app](auto&& rule) { return app.guarded(std::forward<decltype(rule)>(rule)); };
    const Redirect employesTerminaux = app.guarded(employesTerminauxGuard());

    std::vector<RouteEntry> settings = settingsRoutes(app);

    std::vector<RouteEntry> staff;
    staff.push_back(shellIndex(R::staff, "staff", R::staffDashboard));
    staff.push_back(entry(R::staffDashboard, "staff-dashboard", [&app](const RouteState&) -> QWidget* {
                        return new dashboard::DashboardPage(*app.scope());
                    }).withRedirect(guard(staffDashboardLandingGuard)));
    staff.push_back(entry(R::staffGroupe, "staff-groupe", [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeDashboardPage(*app.scope());
                    }).withRedirect(guard(staffGroupeVueGuard)));
    staff.push_back(entry(R::staffGroupeAcces, "staff-groupe-acces", [&app](const RouteState&) -> QWidget* {
                        return new groupe::GroupeAccesPage(*app.scope());
                    }).withRedirect(guard(staffGroupeAccesGuard)));
    staff.push_back(goesTo(R::staffPersonnel, "staff-personnel", R::staffEtablissementEmployesTerminaux));
    staff.push_back(RouteEntry::redirect(R::staffPersonnelDetail, QStringLiteral("staff-personnel-detail"),
                                         [employesTerminaux](const RouteState& s) -> std::optional<QString> {
                                             if (auto refused = employesTerminaux(s)) {
                                                 return refused;
                                             }
                                             return R::staffEtablissementEmployeDetailFor(
                                                 s.param(QStringLiteral("id")));
                                         }));
    append(staff, achatsRoutes(app));
    append(staff, clientsProRoutes(app));
    append(staff, stocksRoutes(app));
    append(staff, ventesRoutes(app));
    append(staff, etablissementRoutes(app));
    append(staff, comptabiliteRoutes(app));
    staff.push_back(
        entry(R::staffKdsPreparation, "staff-kds-preparation",
              [&app](const RouteState&) -> QWidget* { return new kds::PreparationPage(*app.scope()); }));
    staff.push_back(entry(R::staffExploitationAdditionLarge, "staff-exploitation-addition-large",
                          [&app](const RouteState& s) -> QWidget* {
                              return new exploitation::MainStaffAdditionLargePage(*app.scope(),
                                                                                  additionArgsOf(s));
                          })
                        .acceptingExtra<exploitation::AdditionRouteArgs>());
    staff.push_back(entry(R::staffExploitationAdditionNarrow, "staff-exploitation-addition-narrow",
                          [&app](const RouteState& s) -> QWidget* {
                              return new exploitation::MainStaffAdditionNarrowPage(*app.scope(),
                                                                                   additionArgsOf(s));
                          })
                        .acceptingExtra<exploitation::AdditionRouteArgs>());
    // Its extra may be {"linkFrom": a table id}: the page opens joining tables from that one.
    staff.push_back(entry(R::staffExploitationMapLive, "staff-exploitation-map-live",
                          [&app](const RouteState& state) -> QWidget* {
                              return new exploitation::MapLivePage(*app.scope(), state);
                          }));
    staff.push_back(entry(R::staffExploitationReservations, "staff-exploitation-reservations",
                          [&app](const RouteState&) -> QWidget* {
                              return new reservations::ReservationsDashboardPage(*app.scope());
                          }));
    staff.push_back(entry(R::staffExploitationResumeTable, "staff-exploitation-resume-table",
                          [&app](const RouteState& s) -> QWidget* {
                              return new exploitation::ResumeTablePage(
                                  *app.scope(), exploitation::ResumeTableArgs::fromRoute(s));
                          }));
    staff.push_back(
        entry(R::staffReservationConfig, "staff-reservation-config", [&app](const RouteState&) -> QWidget* {
            const Scope scope = *app.scope();
            return new GatedPage(scope, P::reservationRead, new exploitation::ReservationConfigPage(scope),
                                 QStringLiteral("Vous n'avez pas l'autorisation d'accéder à la "
                                                "configuration des réservations."));
        }));
    staff.push_back(entry(R::staffReservationReservableTables, "staff-reservation-reservable-tables",
                          [&app](const RouteState&) -> QWidget* {
                              const Scope scope = *app.scope();
                              return new GatedPage(
                                  scope, P::reservationManage,
                                  new exploitation::ReservationReservableTablesPage(scope),
                                  QStringLiteral("Vous n'avez pas l'autorisation de configurer les "
                                                 "tables réservables."));
                          }));
    staff.push_back(entry(R::staffReservationCombinations, "staff-reservation-combinations",
                          [&app](const RouteState&) -> QWidget* {
                              const Scope scope = *app.scope();
                              return new GatedPage(
                                  scope, P::reservationRead,
                                  new exploitation::ReservationCombinationsPage(scope),
                                  QStringLiteral("Vous n'avez pas l'autorisation d'accéder aux "
                                                 "combinaisons de tables."));
                          }));
    staff.push_back(entry(R::staffExploitationClickAndCollect, "staff-exploitation-click-and-collect",
                          [&app](const RouteState&) -> QWidget* {
                              return new click_and_collect::ClickAndCollectDashboardPage(*app.scope());
                          }));
    staff.push_back(entry(R::staffClickAndCollectConfig, "staff-click-and-collect-config",
                          [&app](const RouteState&) -> QWidget* {
                              return new click_and_collect::ClickAndCollectConfigPage(*app.scope());
                          }));
    staff.push_back(entry(
        R::staffExploitationFidelite, "staff-exploitation-fidelite",
        [&app](const RouteState&) -> QWidget* { return new loyalty::LoyaltyConfigPage(*app.scope()); }));
    staff.push_back(entry(R::staffService, "staff-service", [&app](const RouteState&) -> QWidget* {
        return new service::ServicePage(*app.scope());
    }));
    // Either till may be opened by the other's hand-over when the window crosses their width.
    staff.push_back(entry(R::staffPos, "staff-pos",
                          [&app](const RouteState& s) -> QWidget* {
                              return new pos::PosPage(*app.scope(), isFormHandover(s.extra));
                          })
                        .withRedirect(guard(staffPosDesktopGuard))
                        .acceptingExtra<FormHandover>());
    // This name is written in camel case, unlike the others.
    staff.push_back(entry(R::staffPosMobile, "staffPosMobile",
                          [&app](const RouteState& s) -> QWidget* {
                              return new pos::PriseCmdPosMobilePage(*app.scope(), isFormHandover(s.extra));
                          })
                        .withRedirect(guard(staffPosMobileGuard))
                        .acceptingExtra<FormHandover>());
    staff.push_back(entry(R::staffOfflineSync, "staff-offline-sync", [&app](const RouteState&) -> QWidget* {
        return new offline::OfflineSyncPage(*app.scope());
    }));
    staff.push_back(RouteEntry::shell(
        QStringLiteral("settings"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new settings::SettingsShellPage(*app.scope(), navigator);
        },
        std::move(settings)));
    staff.push_back(entry(R::staffAide, "staff-aide", [&app](const RouteState&) -> QWidget* {
        return new help::HelpPage(*app.scope());
    }));
    staff.push_back(
        entry(R::staffInformationsTavik, "staff-informations-tavik", [&app](const RouteState&) -> QWidget* {
            return new informations_tavik::InformationsTavikPage(*app.scope());
        }));

    std::vector<RouteEntry> publisher = publisherRoutes(app);

    std::vector<RouteEntry> routes;
    routes.push_back(entry(R::bootstrap, "bootstrap", [&app](const RouteState&) -> QWidget* {
        return new BootstrapPage(*app.scope());
    }));
    routes.push_back(entry(
        R::auth, "auth", [&app](const RouteState&) -> QWidget* { return new auth::AuthPage(*app.scope()); }));
    routes.push_back(entry(R::pin, "pin", [&app](const RouteState&) -> QWidget* {
        return new auth::PinUserLoginPage(*app.scope());
    }));
    routes.push_back(entry(R::onboarding, "onboarding", [&app](const RouteState&) -> QWidget* {
        return new onboarding::OnboardingFlowPage(*app.scope());
    }));
    routes.push_back(entry(
        R::authForcePassword, "auth-force-password",
        [&app](const RouteState&) -> QWidget* { return new auth::ForceChangePasswordPage(*app.scope()); }));
    // The guests' pages, the same as the web program's.
    std::vector<RouteEntry> guests = guestRoutes(app);
    std::move(guests.begin(), guests.end(), std::back_inserter(routes));
    routes.push_back(RouteEntry::shell(
        QStringLiteral("staff"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new shell::StaffShellPage(*app.scope(), navigator);
        },
        std::move(staff)));
    routes.push_back(RouteEntry::shell(
        QStringLiteral("admin"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new admin::AdminShellPage(*app.scope(), navigator);
        },
        std::move(publisher)));
    routes.push_back(goesTo(R::kds, "kds", R::staffKdsPreparation));
    routes.push_back(entry(R::cfd, "cfd", [&app](const RouteState&) -> QWidget* {
                         return new cfd::CfdPage(*app.scope());
                     }).withRedirect(guard(cfdGuard)));
    return routes;
}

}  // namespace tavik
