#include "app/areas/publisher_routes.h"

#include "app/routes/route_entries.h"
#include "features/admin/attestation_config/pages/attestation_config_page.h"
#include "features/admin/banque/pages/banque_reference_page.h"
#include "features/admin/chat/pages/admin_chat_page.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/pages/editeur_achats_page.h"
#include "features/admin/editeur/pages/editeur_coffre_page.h"
#include "features/admin/editeur/pages/editeur_fournisseurs_page.h"
#include "features/admin/editeur/pages/editeur_parametres_fiscaux_page.h"
#include "features/admin/editeur/pages/editeur_tva_ca3_page.h"
#include "features/admin/editeur/pages/editeur_ventes_manuelles_page.h"
#include "features/admin/pages/admin_dashboard_page.h"
#include "features/admin/pages/admin_informations_tavik_page.h"
#include "features/admin/pages/admin_prospects_page.h"
#include "features/admin/pages/admin_resto_detail_page.h"
#include "features/admin/pages/admin_restos_page.h"
#include "features/admin/pages/admin_sante_comptable_page.h"
#include "features/admin/resto_creation/pages/resto_creation_page.h"
#include "features/admin/team/pages/admin_team_page.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "router/route_args.h"
#include "router/route_names.h"

namespace tavik {

std::vector<RouteEntry> publisherRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_args;
    using editeur::EditeurAchatType;
    using route_entries::entry;
    using route_entries::shown;
    const auto guard = [&app](auto&& rule) { return app.guarded(std::forward<decltype(rule)>(rule)); };

    const Redirect admin = guard(adminRoleGuard);
    const Redirect superAdmin = guard(superAdminRoleGuard);
    std::vector<RouteEntry> publisher;
    publisher.push_back(entry(R::adminDashboard, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminDashboardPage(*app.scope());
                        }).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminRestos, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminRestosPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminRestoDetail, [&app](const RouteState& s) -> QWidget* {
                            return new admin::AdminRestoDetailPage(*app.scope(),
                                                                   s.param(QStringLiteral("id")));
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminChat, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminChatPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminInformationsTavik, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminInformationsTavikPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminAttestationConfig, [&app](const RouteState&) -> QWidget* {
                            return new admin::AttestationConfigPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminCreerResto, [&app](const RouteState&) -> QWidget* {
                            return new admin::RestoCreationPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminProspects, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminProspectsPage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminSanteComptable, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminSanteComptablePage(*app.scope());
                        }).withRedirect(admin));
    publisher.push_back(entry(R::adminBanqueReference, [&app](const RouteState&) -> QWidget* {
                            return new banque::BanqueReferencePage(*app.scope());
                        }).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminEquipe, [&app](const RouteState&) -> QWidget* {
                            return new admin::AdminTeamPage(*app.scope());
                        }).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminEditeurParametresFiscaux, [&app](const RouteState&) -> QWidget* {
                            return new editeur::EditeurParametresFiscauxPage(*app.scope());
                        }).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminEditeurFournisseurs, [&app](const RouteState&) -> QWidget* {
                            return new editeur::EditeurFournisseursPage(*app.scope());
                        }).withRedirect(superAdmin));
    const auto achats = [&app](EditeurAchatType type) -> PageBuilder {
        return [&app, type](const RouteState& s) -> QWidget* {
            return new editeur::EditeurAchatsPage(*app.scope(), type,
                                                  nonEmptyQuery(s, QStringLiteral("periode_id")));
        };
    };
    const auto achatDetail = [&app](EditeurAchatType type) -> PageBuilder {
        return [&app, type](const RouteState& s) -> QWidget* {
            return new editeur::EditeurAchatDetailPage(*app.scope(), s.param(QStringLiteral("id")), type,
                                                       s.extraIf<editeur::EditeurPieceImportee>());
        };
    };
    publisher.push_back(
        entry(R::adminEditeurAchats, achats(EditeurAchatType::facture)).withRedirect(superAdmin));
    publisher.push_back(
        entry(R::adminEditeurAchatDetail, achatDetail(EditeurAchatType::facture)).withRedirect(superAdmin));
    publisher.push_back(
        entry(R::adminEditeurAvoirs, achats(EditeurAchatType::avoir)).withRedirect(superAdmin));
    publisher.push_back(
        entry(R::adminEditeurAvoirDetail, achatDetail(EditeurAchatType::avoir)).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminEditeurVentesManuelles, [&app](const RouteState&) -> QWidget* {
                            return new editeur::EditeurVentesManuellesPage(*app.scope());
                        }).withRedirect(superAdmin));
    publisher.push_back(entry(R::adminEditeurTvaCa3, [&app](const RouteState& s) -> QWidget* {
                            const std::optional<QString> periode =
                                nonEmptyQuery(s, QStringLiteral("periode"));
                            auto* tva = new editeur::EditeurTvaCa3Page(*app.scope(), periode);
                            tva->setProperty("periode", shown(periode));
                            return tva;
                        }).withRedirect(superAdmin));
    // The path reads as the history of VAT returns; the page is the publisher's document vault.
    publisher.push_back(entry(R::adminEditeurCoffre, [&app](const RouteState& s) -> QWidget* {
                            return new editeur::EditeurCoffrePage(*app.scope(), s.router);
                        }).withRedirect(superAdmin));
    return publisher;
}

}  // namespace tavik
