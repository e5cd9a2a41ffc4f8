#include "app/areas/achats_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/achats/bc/bons_commande_list_page.h"
#include "features/staff/achats/bc/create_modify_bon_commande_page.h"
#include "features/staff/achats/bc/details_bon_commande_page.h"
#include "features/staff/achats/e_invoices/e_invoices_recues_page.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/pages/echeancier_paiements_page.h"
#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/pages/manual_purchase_invoice_page.h"
#include "features/staff/achats/factures/pages/modifier_facture_page.h"
#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "features/staff/achats/fournisseurs/details_fournisseur_page.h"
#include "features/staff/achats/fournisseurs/fournisseurs_list_page.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/gated_page.h"

namespace tavik {

namespace {

using achats::AchatDocumentKind;

QWidget* nouvelleFacturePage(AppRouter& app, const RouteState& state, AchatDocumentKind kind) {
    const Scope scope = *app.scope();
    const auto* importee = state.extraIf<achats::FactureImportee>();
    achats::NouvelleFacturePage::Arguments arguments{
        .kind = kind,
        .documentId = state.param(QStringLiteral("documentId")),
        .importee = importee ? std::optional<achats::FactureImportee>(*importee) : std::nullopt};
    return new GatedPage(
        scope, PermissionCode::facturesManage,
        new achats::NouvelleFacturePage(scope, std::move(arguments), state),
        kind == AchatDocumentKind::avoir
            ? QStringLiteral("Vous n'avez pas l'autorisation d'enregistrer un avoir fournisseur.")
            : QStringLiteral("Vous n'avez pas l'autorisation d'enregistrer une facture d'achat."));
}

// The order wizard behind its own gate; the gate keeps the wizard's argument as a property.
QWidget* bonCommandeFormPage(Scope scope, const RouteState& state) {
    const auto* args = state.extraIf<achats::BonCommandeFormArgs>();
    const std::optional<achats::BonCommandeFormArgs> given =
        args ? std::optional<achats::BonCommandeFormArgs>(*args) : std::nullopt;
    auto* gated = new GatedPage(
        scope, PermissionCode::bonCommandeManage, new achats::CreateModifyBonCommandePage(scope, given),
        QStringLiteral("Vous n'avez pas l'autorisation de créer ou modifier un bon de commande."));
    gated->setProperty("args", given ? given->toString() : QStringLiteral("null"));
    return gated;
}

}  // namespace

std::vector<RouteEntry> achatsRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    using namespace route_entries;

    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffAchatsFournisseurs, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::fournisseursRead,
                                               new achats::FournisseursListPage(scope));
                      }).withRedirect(permissions(app, {P::fournisseursRead})));
    entries.push_back(entry(R::staffAchatsFournisseurDetail, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::fournisseursRead,
                             new achats::DetailsFournisseurPage(scope, state.param(QStringLiteral("id"))));
    }));
    entries.push_back(entry(R::staffAchatsBonsCommande, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::bonCommandeRead,
                                               new achats::BonsCommandeListPage(scope));
                      }).withRedirect(permissions(app, {P::bonCommandeRead})));
    entries.push_back(entry(R::staffAchatsBonCommandeCreate, [&app](const RouteState& state) -> QWidget* {
                          return bonCommandeFormPage(*app.scope(), state);
                      }).acceptingExtra<achats::BonCommandeFormArgs>());
    entries.push_back(entry(R::staffAchatsBonCommandeDetail, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::bonCommandeRead,
                             new achats::DetailsBonCommandePage(scope, state.param(QStringLiteral("id"))));
    }));
    entries.push_back(entry(R::staffAchatsFacturesAchats, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::achatsRead, new achats::FacturesAchatsPage(scope));
                      }).withRedirect(permissions(app, {P::achatsRead})));
    entries.push_back(entry(R::staffAchatsFactureManuelle, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(
            scope, P::facturesManage, new achats::ManualPurchaseInvoicePage(scope),
            QStringLiteral("Vous n'avez pas l'autorisation d'enregistrer une facture d'achat."));
    }));
    entries.push_back(entry(R::staffAchatsFactureNouvelle, [&app](const RouteState& state) -> QWidget* {
        return nouvelleFacturePage(app, state, AchatDocumentKind::facture);
    }));
    entries.push_back(entry(R::staffAchatsFacturesRecues, [&app](const RouteState&) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(
            scope, P::achatsRead, new achats::EInvoicesRecuesPage(scope),
            QStringLiteral("Vous n'avez pas l'autorisation de consulter les factures reçues."));
    }));
    entries.push_back(entry(R::staffAchatsFacturesEcheancier, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::facturesRead,
                                               new achats::EcheancierPaiementsPage(scope));
                      }).withRedirect(permissions(app, {P::facturesRead})));
    entries.push_back(entry(R::staffAchatsFactureModifier, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(
            scope, P::achatsManage,
            new achats::ModifierFacturePage(scope, state.param(QStringLiteral("id")), state),
            QStringLiteral("Vous n'avez pas l'autorisation de modifier une facture d'achat."));
    }));
    entries.push_back(entry(R::staffAchatsFactureAchatDetail, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::achatsRead,
                             new achats::DetailsFacturePage(scope, state.param(QStringLiteral("id"))));
    }));
    entries.push_back(entry(R::staffAchatsFacturesAvoir, [&app](const RouteState&) -> QWidget* {
                          const Scope scope = *app.scope();
                          return new GatedPage(scope, P::achatsRead, new achats::FacturesAvoirPage(scope));
                      }).withRedirect(permissions(app, {P::achatsRead})));
    entries.push_back(entry(R::staffAchatsAvoirNouvelle, [&app](const RouteState& state) -> QWidget* {
        return nouvelleFacturePage(app, state, AchatDocumentKind::avoir);
    }));
    return entries;
}

}  // namespace tavik
