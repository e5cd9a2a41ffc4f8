#include "app/routes/guest_routes.h"

#include "features/client_web/conditions/pages/conditions_page.h"
#include "features/client_web/loyalty/pages/loyalty_account_page.h"
#include "features/client_web/loyalty/pages/loyalty_auth_page.h"
#include "features/client_web/pages/addition_page.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/pages/onboarding_page.h"
#include "features/client_web/pages/panier_page.h"
#include "features/client_web/pages/redirection_page.h"
#include "features/client_web/pages/suivi_page.h"
#include "features/client_web/pages/wish_list_page.h"
#include "features/client_web/widgets/client_web_locale_scope.h"
#include "features/reservation_public/pages/reservable_restos_list_page.h"
#include "features/reservation_public/pages/reservation_confirmation_page.h"
#include "features/reservation_public/pages/reservation_hold_link_page.h"
#include "features/reservation_public/pages/reservation_wizard_page.h"
#include "router/app_router.h"
#include "router/route_args.h"
#include "router/route_names.h"

#include <QUrl>

namespace tavik {
namespace {

RouteEntry guestPage(const QString& path, const char* name, PageBuilder builder) {
    return RouteEntry::page(path, QString::fromLatin1(name), std::move(builder));
}

}  // namespace

std::vector<RouteEntry> guestRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_args;

    std::vector<RouteEntry> client;
    client.push_back(
        guestPage(R::clientRedirection, "client-redirection", [&app](const RouteState& s) -> QWidget* {
            return new client_web::RedirectionPage(
                *app.scope(), flagQuery(s, QStringLiteral("cc"), QStringLiteral("1")),
                query(s, QStringLiteral("resto_id")), query(s, QStringLiteral("token")));
        }));
    client.push_back(guestPage(
        R::clientOnboarding, "client-onboarding",
        [&app](const RouteState&) -> QWidget* { return new client_web::OnboardingPage(*app.scope()); }));
    client.push_back(guestPage(R::clientAddition, "client-addition", [&app](const RouteState& s) -> QWidget* {
        return new client_web::AdditionPage(*app.scope(), &s);
    }));
    client.push_back(guestPage(
        R::clientCatalogue, "client-catalogue",
        [&app](const RouteState& s) -> QWidget* { return new client_web::CataloguePage(*app.scope(), &s); }));
    client.push_back(guestPage(R::clientPanier, "client-panier", [&app](const RouteState& s) -> QWidget* {
        return new client_web::PanierPage(*app.scope(), &s);
    }));
    client.push_back(guestPage(R::clientSuivi, "client-suivi", [&app](const RouteState& s) -> QWidget* {
        return new client_web::SuiviPage(*app.scope(), &s);
    }));
    client.push_back(guestPage(R::clientWishlist, "client-wishlist", [&app](const RouteState& s) -> QWidget* {
        return new client_web::WishListPage(*app.scope(), &s);
    }));
    client.push_back(
        guestPage(R::clientConditions, "client-conditions", [&app](const RouteState& s) -> QWidget* {
            return new client_web::ConditionsPage(*app.scope(),
                                                  query(s, QStringLiteral("resto")).value_or(QString()));
        }));
    client.push_back(
        guestPage(R::clientLoyaltyAuth, "client-loyalty-auth", [&app](const RouteState& s) -> QWidget* {
            return new client_web::LoyaltyAuthPage(*app.scope(),
                                                   query(s, QStringLiteral("redirect")).value_or(QString()));
        }));
    client.push_back(guestPage(
        R::clientLoyaltyAccount, "client-loyalty-account",
        [&app](const RouteState&) -> QWidget* { return new client_web::LoyaltyAccountPage(*app.scope()); }));

    std::vector<RouteEntry> routes;
    routes.push_back(RouteEntry::shell(
        QStringLiteral("client"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new client_web::ClientWebLocaleScope(*app.scope(), navigator);
        },
        std::move(client)));
    routes.push_back(guestPage(R::reservationPublicRestos, "reservation-public-restos",
                               [&app](const RouteState&) -> QWidget* {
                                   return new reservation_public::ReservableRestosListPage(*app.scope());
                               }));
    routes.push_back(guestPage(R::reservationPublicConfirmation, "reservation-public-confirmation",
                               [&app](const RouteState& s) -> QWidget* {
                                   // The route's own address carries what the hosted payment page said.
                                   return new reservation_public::ReservationConfirmationPage(
                                       *app.scope(), s.param(QStringLiteral("reservationId")),
                                       QUrl(QStringLiteral("tavik:") + s.location));
                               }));
    routes.push_back(guestPage(R::reservationPublicHoldLink, "reservation-public-hold-link",
                               [&app](const RouteState& s) -> QWidget* {
                                   return new reservation_public::ReservationHoldLinkPage(
                                       *app.scope(), s.param(QStringLiteral("token")),
                                       query(s, QStringLiteral("hold_status")).value_or(QString()),
                                       QUrl(QStringLiteral("tavik:") + s.location));
                               }));
    routes.push_back(guestPage(R::reservationPublicWizard, "reservation-public-wizard",
                               [&app](const RouteState& s) -> QWidget* {
                                   return new reservation_public::ReservationWizardPage(
                                       *app.scope(), s.param(QStringLiteral("restoId")));
                               }));
    return routes;
}

}  // namespace tavik
