/*
 * Holds the table that ties staff sidebar routes to the permission, the choice of permissions or
 * the roles a session needs to see them. accessFor, in the sidebar entry access provider, looks a
 * path up here and shows a route it does not find, so a misspelt key opens its entry instead of
 * hiding it. Keys match as whole strings: the gate on /staff/clients-pro does not extend to
 * /staff/clients-pro/balance-agee, which has its own.
 */
#include "features/staff/shell/data/sidebar_gates.h"

namespace tavik::shell {

using namespace Qt::StringLiterals;

namespace {

// Leaves anyOf empty and roles unset, which accessFor skips, so this one permission decides alone.
SidebarGate needs(PermissionCode code) {
    return SidebarGate{.permission = code};
}

// The set should name at least one role: an engaged but empty set hides the entry from everyone,
// because accessFor then looks for the user's role in it.
SidebarGate roles(QSet<UserRole> allowed) {
    return SidebarGate{.roles = std::move(allowed)};
}

}  // namespace

const QHash<QString, SidebarGate>& kSidebarGates() {
    using P = PermissionCode;
    using R = UserRole;
    // Built on the first call and kept until the program ends, so the reference and the iterators
    // taken from it stay valid. Roles have no rank here: a role passes only if its set lists it.
    // With anyOf one code is enough: a user holding only productsDisponibility sees the catalogue
    // but not its happy-hour entry, which needs productsManage.
    static const QHash<QString, SidebarGate> gates{
        {u"/staff/ventes/tickets-addition"_s, needs(P::ticketXView)},
        {u"/staff/ventes/tickets-z"_s, needs(P::ticketZClose)},
        {u"/staff/ventes/sessions-caisse"_s, needs(P::cashHistoryView)},
        {u"/staff/ventes/remboursements"_s, needs(P::refundCreate)},
        {u"/staff/ventes/remises"_s, needs(P::discountCreate)},
        {u"/staff/ventes/pourboires"_s, roles({R::patron, R::admin})},
        {u"/staff/clients-pro"_s, roles({R::patron, R::admin, R::manager})},
        {u"/staff/clients-pro/balance-agee"_s, needs(P::relancesRead)},
        {u"/staff/clients-pro/relances-auto"_s, needs(P::relancesRead)},
        {u"/staff/clients-pro/e-factures-emises"_s, needs(P::facturesRead)},
        {u"/staff/stocks/dashboard"_s, needs(P::stockDashboardView)},
        {u"/staff/stocks/mouvements"_s, needs(P::stockRead)},
        {u"/staff/stocks/articles-inventaire"_s, needs(P::stockRead)},
        {u"/staff/stocks/inventaires"_s, needs(P::inventaireRegister)},
        {u"/staff/achats/fournisseurs"_s, needs(P::fournisseursRead)},
        {u"/staff/achats/bons-commande"_s, needs(P::bonCommandeRead)},
        {u"/staff/achats/factures/achats"_s, needs(P::achatsRead)},
        {u"/staff/achats/factures/avoir"_s, needs(P::achatsRead)},
        {u"/staff/achats/factures/echeancier"_s, needs(P::facturesRead)},
        {u"/staff/achats/factures-recues"_s, needs(P::achatsRead)},
        {u"/staff/comptabilite/tva-ca3"_s, needs(P::ca3Read)},
        {u"/staff/comptabilite/archives"_s, needs(P::archiveList)},
        {u"/staff/comptabilite/export-compta"_s, needs(P::fecExport)},
        {u"/staff/comptabilite/journal-evenements"_s, needs(P::jefRead)},
        {u"/staff/comptabilite/journaux-ecritures"_s, roles({R::patron, R::admin})},
        {u"/staff/comptabilite/balance"_s, roles({R::patron, R::admin})},
        {u"/staff/etablissement/catalogue"_s,
         SidebarGate{.anyOf = {P::productsManage, P::productsDisponibility}}},
        {u"/staff/etablissement/catalogue/happy-hour"_s, needs(P::productsManage)},
        {u"/staff/etablissement/tables-comptoirs"_s, roles({R::patron, R::admin, R::manager})},
        {u"/staff/etablissement/qr-codes"_s, roles({R::patron, R::admin, R::manager})},
        {u"/staff/etablissement/employes-terminaux"_s,
         SidebarGate{.anyOf = {P::usersManage, P::devicesManage}}},
        {u"/staff/dashboard"_s, needs(P::dashboardView)},
        {u"/staff/pos"_s, roles({R::patron, R::manager, R::serveur, R::caissier})},
        {u"/staff/exploitation/reservations"_s, needs(P::reservationRead)},
        {u"/staff/exploitation/click-and-collect"_s, needs(P::clickCollectRead)},
        {u"/staff/exploitation/fidelite"_s, needs(P::loyaltyRead)},
    };
    return gates;
}

}  // namespace tavik::shell
