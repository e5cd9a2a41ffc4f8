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
std::vector<RouteEntry> guestRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_args;

    std::vector<RouteEntry> client;
    client.push_back(RouteEntry::page(R::clientRedirection, [&app](const RouteState& s) -> QWidget* {
        return new client_web::RedirectionPage(
            *app.scope(), flagQuery(s, QStringLiteral("cc"), QStringLiteral("1")),
            query(s, QStringLiteral("resto_id")), query(s, QStringLiteral("token")));
    }));
    client.push_back(RouteEntry::page(R::clientOnboarding, [&app](const RouteState&) -> QWidget* {
        return new client_web::OnboardingPage(*app.scope());
    }));
    client.push_back(RouteEntry::page(R::clientAddition, [&app](const RouteState& s) -> QWidget* {
        return new client_web::AdditionPage(*app.scope(), &s);
    }));
    client.push_back(RouteEntry::page(R::clientCatalogue, [&app](const RouteState& s) -> QWidget* {
        return new client_web::CataloguePage(*app.scope(), &s);
    }));
    client.push_back(RouteEntry::page(R::clientPanier, [&app](const RouteState& s) -> QWidget* {
        return new client_web::PanierPage(*app.scope(), &s);
    }));
    client.push_back(RouteEntry::page(R::clientSuivi, [&app](const RouteState& s) -> QWidget* {
        return new client_web::SuiviPage(*app.scope(), &s);
    }));
    client.push_back(RouteEntry::page(R::clientWishlist, [&app](const RouteState& s) -> QWidget* {
        return new client_web::WishListPage(*app.scope(), &s);
    }));
    client.push_back(RouteEntry::page(R::clientConditions, [&app](const RouteState& s) -> QWidget* {
        return new client_web::ConditionsPage(*app.scope(),
                                              query(s, QStringLiteral("resto")).value_or(QString()));
    }));
    client.push_back(RouteEntry::page(R::clientLoyaltyAuth, [&app](const RouteState& s) -> QWidget* {
        return new client_web::LoyaltyAuthPage(*app.scope(),
                                               query(s, QStringLiteral("redirect")).value_or(QString()));
    }));
    client.push_back(RouteEntry::page(R::clientLoyaltyAccount, [&app](const RouteState&) -> QWidget* {
        return new client_web::LoyaltyAccountPage(*app.scope());
    }));

    std::vector<RouteEntry> routes;
    routes.push_back(RouteEntry::shell(
        QStringLiteral("client"),
        [&app](const RouteState&, QWidget* navigator) -> QWidget* {
            return new client_web::ClientWebLocaleScope(*app.scope(), navigator);
        },
        std::move(client)));
    routes.push_back(RouteEntry::page(R::reservationPublicRestos, [&app](const RouteState&) -> QWidget* {
        return new reservation_public::ReservableRestosListPage(*app.scope());
    }));
    routes.push_back(
        RouteEntry::page(R::reservationPublicConfirmation, [&app](const RouteState& s) -> QWidget* {
            // The route's own address carries what the hosted payment page said.
            return new reservation_public::ReservationConfirmationPage(
                *app.scope(), s.param(QStringLiteral("reservationId")),
                QUrl(QStringLiteral("tavik:") + s.location));
        }));
    routes.push_back(RouteEntry::page(R::reservationPublicHoldLink, [&app](const RouteState& s) -> QWidget* {
        return new reservation_public::ReservationHoldLinkPage(
            *app.scope(), s.param(QStringLiteral("token")),
            query(s, QStringLiteral("hold_status")).value_or(QString()),
            QUrl(QStringLiteral("tavik:") + s.location));
    }));
    routes.push_back(RouteEntry::page(R::reservationPublicWizard, [&app](const RouteState& s) -> QWidget* {
        return new reservation_public::ReservationWizardPage(*app.scope(),
                                                             s.param(QStringLiteral("restoId")));
    }));
    return routes;
}

}  // namespace tavik
