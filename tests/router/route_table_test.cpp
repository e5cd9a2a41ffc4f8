// Every entry of the route table, resolved from a location to the page it shows (or the location
// it ends on) with the arguments the page is given.

#include "app/routes/app_routes.h"
#include "features/admin/editeur/data/editeur_achats_api.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/shell/data/admin_entries.h"
#include "features/staff/achats/bc/state/bon_commande_form_args.h"
#include "features/staff/achats/factures/widgets/facture_importee.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/shell/data/sidebar_entries.h"
#include "router/route_names.h"
#include "router_harness.h"
#include "session_fixtures.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik::router_test {
namespace {

struct PageRow {
    const char* location;
    const char* page;
};

// A publisher super administrator who is also an owner holding every permission, in a group he
// owns, on a desktop window: every guard lets him through.
achats::FactureImportee importeeDoc1() {
    achats::FactureImportee importee;
    importee.document.id = QStringLiteral("doc1");
    return importee;
}

SessionSetup everythingAllowed() {
    SessionSetup setup;
    setup.auth = personal(publisher(true));
    setup.permissions = allPermissions();
    MesEtablissements mes;
    mes.etablissements = {EtablissementLien{.restoId = QStringLiteral("r1"), .nom = QStringLiteral("A")},
                          EtablissementLien{.restoId = QStringLiteral("r2"), .nom = QStringLiteral("B")}};
    mes.groupe = GroupeInfo{.id = QStringLiteral("g"), .monRoleGroupe = QStringLiteral("PROPRIETAIRE")};
    setup.etablissements = mes;
    return setup;
}

TEST(RouteTable, EveryPageEntryShowsItsPage) {
    const PageRow rows[] = {
        {"/auth/nouveau-mot-de-passe", nullptr},  // sent on: checked with the redirect rules
        {"/client/redirection", "RedirectionPage"},
        {"/client/onboarding", "OnboardingPage"},
        {"/client/addition", "AdditionPage"},
        {"/client/catalogue", "CataloguePage"},
        {"/client/panier", "PanierPage"},
        {"/client/suivi", "SuiviPage"},
        {"/client/wishlist", "WishListPage"},
        {"/client/conditions", "ConditionsPage"},
        {"/client/fidelite/connexion", "LoyaltyAuthPage"},
        {"/client/fidelite", "LoyaltyAccountPage"},
        {"/client/reservation", "ReservableRestosListPage"},
        {"/client/reservation/confirmation/res-1", "ReservationConfirmationPage"},
        {"/client/e/tok-1", "ReservationHoldLinkPage"},
        {"/client/reservation/resto-9", "ReservationWizardPage"},
        {"/staff/dashboard", "DashboardPage"},
        {"/staff/groupe", "GroupeDashboardPage"},
        {"/staff/groupe/acces", "GroupeAccesPage"},
        {"/staff/achats/fournisseurs", "GatedPage"},          // the supplier directory behind its permission
        {"/staff/achats/fournisseurs/f1", "GatedPage"},       // one supplier, likewise
        {"/staff/achats/bons-commande", "GatedPage"},         // the orders behind their permission
        {"/staff/achats/bons-commande/create", "GatedPage"},  // the order wizard likewise
        {"/staff/achats/bons-commande/bc1", "GatedPage"},     // one order, likewise
        {"/staff/achats/factures/achats", "GatedPage"},       // the invoices behind their permission
        {"/staff/achats/factures/achats/manuelle", "GatedPage"},       // the older entry point, likewise
        {"/staff/achats/factures/achats/nouvelle/doc1", "GatedPage"},  // the entry form likewise
        {"/staff/achats/factures-recues", "GatedPage"},  // the received e-invoices behind their permission
        {"/staff/achats/factures/echeancier", "GatedPage"},           // the payment schedule likewise
        {"/staff/achats/factures/achats/modifier/fa1", "GatedPage"},  // the correction likewise
        {"/staff/achats/factures/achats/fa1", "GatedPage"},  // one purchase, behind the same permission
        {"/staff/achats/factures/avoir", "GatedPage"},       // the credit notes likewise
        {"/staff/achats/factures/avoir/nouvelle/doc2", "GatedPage"},  // the credit note form likewise
        {"/staff/clients-pro", "GatedPage"},                          // the accounts behind their permission
        {"/staff/clients-pro/create", "GatedPage"},                   // the creation wizard likewise
        {"/staff/clients-pro/balance-agee", "GatedPage"},       // the aged balance behind its permission
        {"/staff/clients-pro/relances-auto", "GatedPage"},      // the reminder settings likewise
        {"/staff/clients-pro/e-factures-emises", "GatedPage"},  // the issued e-invoices likewise
        {"/staff/clients-pro/cp1", "GatedPage"},                // one account likewise
        {"/staff/stocks/articles-inventaire", "GatedPage"},     // the stock articles behind their permission
        {"/staff/stocks/articles-inventaire/a1", "GatedPage"},  // one article, likewise
        {"/staff/stocks/mouvements", "GatedPage"},              // the movements behind their permission
        {"/staff/stocks/entree-stock/bon-commande/bc1", "GatedPage"},  // the check behind its permission
        {"/staff/stocks/entree-stock/facture-electronique/rc1", "GatedPage"},
        {"/staff/stocks/dashboard", "GatedPage"},       // the stock dashboard behind its permission
        {"/staff/stocks/inventaires", "GatedPage"},     // the stock-takes behind their permission
        {"/staff/stocks/inventaires/s1", "GatedPage"},  // one count, likewise
        {"/staff/ventes/tickets-z", "TicketsZPage"},
        {"/staff/ventes/tickets-z/z1", "TicketZDetailPage"},
        {"/staff/ventes/tickets-addition", "GatedPage"},  // the bill tickets behind their permission
        {"/staff/ventes/remboursements", "RemboursementsPage"},
        {"/staff/ventes/remises", "RemisesPage"},
        {"/staff/ventes/pourboires", "PourboiresPersonnelPage"},
        {"/staff/ventes/sessions-caisse", "GatedPage"},  // the cash history behind its permission
        {"/staff/ventes/sessions-caisse/sc1", "GatedPage"},
        {"/staff/etablissement/qr-codes", "QrCodesPage"},
        {"/staff/etablissement/employes-terminaux", "EmployesTerminauxPage"},
        {"/staff/etablissement/employes-terminaux/employe/e1", "DetailsEmployePage"},
        {"/staff/etablissement/employes-terminaux/device/d1", "DetailsDevicePage"},
        {"/staff/etablissement/catalogue", "StaffCataloguePage"},
        {"/staff/etablissement/catalogue/happy-hour", "HappyHourPage"},
        {"/staff/etablissement/tables-comptoirs", "TablesListPage"},
        {"/staff/etablissement/tables-comptoirs/commande-en-ligne", "GatedPage"},  // behind its permission
        {"/staff/etablissement/tables-comptoirs/detail/t1", "DetailsTablePage"},
        {"/staff/comptabilite/tva-ca3", "TvaCalculPage"},
        {"/staff/comptabilite/tva-ca3/historique", "TvaHistoriquePage"},
        {"/staff/comptabilite/coffre-archives", "CoffreArchiveHeriteesPage"},
        {"/staff/comptabilite/archives", "ArchivesPage"},
        {"/staff/comptabilite/export-compta", "ExportComptaPage"},
        {"/staff/comptabilite/journal-evenements", "JournalEvenementsPage"},
        {"/staff/comptabilite/plan-comptable", "PlanComptablePage"},
        {"/staff/comptabilite/journaux-ecritures", "JournauxEcrituresPage"},
        {"/staff/comptabilite/balance", "BalanceComptablePage"},
        {"/staff/comptabilite/grand-livre/411000", "GrandLivrePage"},
        {"/staff/kds/preparation", "PreparationPage"},
        {"/staff/exploitation/addition-large", "MainStaffAdditionLargePage"},
        {"/staff/exploitation/addition-narrow", "MainStaffAdditionNarrowPage"},
        {"/staff/exploitation/map-live", "MapLivePage"},
        {"/staff/exploitation/reservations", "ReservationsDashboardPage"},
        {"/staff/exploitation/resume-table/t1", "ResumeTablePage"},
        {"/staff/exploitation/reservations/config", "GatedPage"},              // behind its permission
        {"/staff/exploitation/reservations/tables-reservables", "GatedPage"},  // behind its permission
        {"/staff/exploitation/reservations/combinaisons", "GatedPage"},        // behind its permission
        {"/staff/exploitation/click-and-collect", "ClickAndCollectDashboardPage"},
        {"/staff/exploitation/click-and-collect/config", "ClickAndCollectConfigPage"},
        {"/staff/exploitation/fidelite", "LoyaltyConfigPage"},
        {"/staff/service", "ServicePage"},
        {"/staff/pos", "PosPage"},
        {"/staff/offline/sync", "OfflineSyncPage"},
        {"/staff/parametres/informations", "SettingsInformationsPage"},
        {"/staff/parametres/legal-fiscal", "SettingsLegalFiscalPage"},
        {"/staff/parametres/preferences", "SettingsPreferencesPage"},
        {"/staff/parametres/conges", "SettingsCongesPage"},
        {"/staff/parametres/conditions-client", "SettingsConditionsClientPage"},
        {"/staff/parametres/personnalisation", "SettingsPersonnalisationPage"},
        {"/staff/parametres/stripe", "SettingsStripePage"},
        {"/staff/parametres/virements-fournisseurs", "SettingsVirementsPage"},
        {"/staff/parametres/facturation-electronique", "FacturationElectroniquePage"},
        {"/staff/parametres/mon-compte", "MonComptePage"},
        {"/staff/parametres/permissions", "PermissionsTabPage"},
        {"/staff/aide", "HelpPage"},
        {"/staff/informations-tavik", "InformationsTavikPage"},
        {"/admin/dashboard", "AdminDashboardPage"},
        {"/admin/restos", "AdminRestosPage"},
        {"/admin/restos/r1", "AdminRestoDetailPage"},
        {"/admin/chat", "AdminChatPage"},
        {"/admin/informations-tavik", "AdminInformationsTavikPage"},
        {"/admin/attestation-config", "AttestationConfigPage"},
        {"/admin/creer-resto", "RestoCreationPage"},
        {"/admin/prospects", "AdminProspectsPage"},
        {"/admin/sante-comptable", "AdminSanteComptablePage"},
        {"/admin/banque-reference", "BanqueReferencePage"},
        {"/admin/equipe", "AdminTeamPage"},
        {"/admin/editeur/parametres-fiscaux", "EditeurParametresFiscauxPage"},
        {"/admin/editeur/fournisseurs", "EditeurFournisseursPage"},
        {"/admin/editeur/achats", "EditeurAchatsPage"},
        {"/admin/editeur/achats/ach1", "EditeurAchatDetailPage"},
        {"/admin/editeur/avoirs", "EditeurAchatsPage"},
        {"/admin/editeur/avoirs/av1", "EditeurAchatDetailPage"},
        {"/admin/editeur/ventes-manuelles", "EditeurVentesManuellesPage"},
        {"/admin/editeur/tva-ca3", "EditeurTvaCa3Page"},
        // The path reads as a history; the page is the document vault.
        {"/admin/editeur/tva-ca3/historique", "EditeurCoffrePage"},
        {"/cfd", "CfdPage"},
    };
    RouterHarness harness(everythingAllowed());
    for (const PageRow& row : rows) {
        if (row.page == nullptr) {
            continue;
        }
        SCOPED_TRACE(row.location);
        const auto outcome = harness.resolve(QString::fromLatin1(row.location));
        EXPECT_EQ(outcome.page, QString::fromLatin1(row.page));
        EXPECT_EQ(outcome.location, QString::fromLatin1(row.location));
        EXPECT_EQ(outcome.chain.size(), 1) << outcome.chain.join(u' ').toStdString();
    }
}

TEST(RouteTable, EntriesWithoutPageSendElsewhere) {
    const struct {
        const char* location;
        const char* endsOn;
        const char* page;
    } rows[] = {
        {"/staff", "/staff/dashboard", "DashboardPage"},
        {"/staff/personnel", "/staff/etablissement/employes-terminaux", "EmployesTerminauxPage"},
        {"/staff/personnel/e%2042", "/staff/etablissement/employes-terminaux/employe/e%2042",
         "DetailsEmployePage"},
        {"/staff/etablissement/postes-preparation", "/staff/etablissement/catalogue", "StaffCataloguePage"},
        {"/staff/comptabilite/pack-comptable", "/staff/comptabilite/export-compta", "ExportComptaPage"},
        {"/kds", "/staff/kds/preparation", "PreparationPage"},
        {"/staff/parametres", "/staff/parametres/informations", "SettingsInformationsPage"},
        {"/staff/pos/mobile", "/staff/pos", "PosPage"},  // a desktop window
        {"/", "/", "Page introuvable"},
        {"/staff/nowhere", "/staff/nowhere", "Page introuvable"},
    };
    RouterHarness harness(everythingAllowed());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.location);
        const auto outcome = harness.resolve(QString::fromLatin1(row.location));
        EXPECT_EQ(outcome.location, QString::fromLatin1(row.endsOn));
        EXPECT_EQ(outcome.page, QString::fromLatin1(row.page));
    }
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/personnel/e%2042")).argument(QStringLiteral("id")),
              QStringLiteral("e 42"));
}

TEST(RouteTable, FixedSegmentsWinOverParameters) {
    RouterHarness harness(everythingAllowed());
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/achats/bons-commande/create"))
                  .argument(QStringLiteral("args")),
              QStringLiteral("null"));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/clients-pro/balance-agee")).page,
              QStringLiteral("GatedPage"));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/achats/factures/achats/manuelle")).page,
              QStringLiteral("GatedPage"));
}

struct ArgumentRow {
    const char* location;
    const char* argument;
    const char* value;
};

TEST(RouteTable, PagesReceiveTheirArguments) {
    const ArgumentRow rows[] = {
        {"/staff/exploitation/resume-table/T1?idCommande=c9&numTable=12&isComptoir=true", "idTable", "T1"},
        {"/staff/exploitation/resume-table/T1?idCommande=c9&numTable=12&isComptoir=true", "idCommande", "c9"},
        {"/staff/exploitation/resume-table/T1?idCommande=c9&numTable=12&isComptoir=true", "numTable", "12"},
        {"/staff/exploitation/resume-table/T1?idCommande=c9&numTable=12&isComptoir=true", "isComptoir",
         "true"},
        // An empty order id counts as none; a table number that is not a whole number gives 0; the
        // counter flag compares with "true" exactly.
        {"/staff/exploitation/resume-table/T1?idCommande=&numTable=douze&isComptoir=TRUE", "idCommande",
         "null"},
        {"/staff/exploitation/resume-table/T1?idCommande=&numTable=douze&isComptoir=TRUE", "numTable", "0"},
        {"/staff/exploitation/resume-table/T1?idCommande=&numTable=douze&isComptoir=TRUE", "isComptoir",
         "false"},
        {"/staff/exploitation/resume-table/T1", "numTable", "0"},
        {"/client/redirection?cc=1&resto_id=r7&token=tk", "isClickAndCollect", "true"},
        {"/client/redirection?cc=1&resto_id=r7&token=tk", "restoId", "r7"},
        {"/client/redirection?cc=1&resto_id=r7&token=tk", "tableToken", "tk"},
        {"/client/redirection?cc=true", "isClickAndCollect", "false"},
        {"/client/redirection", "restoId", "null"},
        {"/client/conditions?resto=r%2F1", "restoId", "r/1"},
        {"/client/reservation/resto-9", "restoId", "resto-9"},
        {"/staff/stocks/entree-stock/bon-commande/bc1", "args",
         "EntreeStockArgs.bonCommande(bonCommandeId: bc1)"},
        {"/staff/stocks/entree-stock/bon-commande/bc1", "origine", "mouvements"},
        {"/staff/stocks/entree-stock/bon-commande/bc1?origine=bon-commande", "origine", "bonCommande"},
        {"/staff/stocks/entree-stock/facture-electronique/rc1?origine=e-factures", "args",
         "EntreeStockArgs.eFacture(receptionId: rc1)"},
        {"/staff/stocks/entree-stock/facture-electronique/rc1?origine=e-factures", "origine", "eFactures"},
        {"/staff/stocks/entree-stock/facture-electronique/rc1?origine=autre", "origine", "mouvements"},
        {"/staff/stocks/entree-stock/facture-electronique/rc1?origine=E-FACTURES", "origine", "mouvements"},
        {"/staff/comptabilite/grand-livre/411%20000?debut=2025-01-01&fin=2025-12-31", "compte", "411 000"},
        {"/staff/comptabilite/grand-livre/411%20000?debut=2025-01-01&fin=2025-12-31", "debut", "2025-01-01"},
        {"/staff/comptabilite/grand-livre/411000", "fin", "null"},
        {"/admin/editeur/tva-ca3?periode=2025-T1", "periode", "2025-T1"},
        // An id is decoded from the path: an encoded "/" stays inside it.
        {"/staff/clients-pro/a%2Fb", "id", "a/b"},
        {"/staff/clients-pro/%2E%2E", "id", ".."},
    };
    RouterHarness harness(everythingAllowed());
    for (const ArgumentRow& row : rows) {
        SCOPED_TRACE(std::string(row.location) + " " + row.argument);
        const auto outcome = harness.resolve(QString::fromLatin1(row.location));
        EXPECT_EQ(outcome.argument(QString::fromLatin1(row.argument)), QString::fromUtf8(row.value));
    }
}

TEST(RouteTable, ExtraObjectsReachTheirPagesAndWrongKindsAreRefused) {
    RouterHarness harness(everythingAllowed());
    const exploitation::AdditionRouteArgs args{.commandeId = QStringLiteral("c42"),
                                               .idTable = QStringLiteral("t1"),
                                               .numCmd = QStringLiteral("12"),
                                               .numTable = QStringLiteral("3+4")};
    const auto bill = harness.resolve(QStringLiteral("/staff/exploitation/addition-narrow"), args);
    const auto* page = qobject_cast<const exploitation::AdditionPageBase*>(bill.widget.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->args(), args);
    const auto bare = harness.resolve(QStringLiteral("/staff/exploitation/addition-large"));
    ASSERT_NE(qobject_cast<const exploitation::AdditionPageBase*>(bare.widget.get()), nullptr);
    EXPECT_EQ(qobject_cast<const exploitation::AdditionPageBase*>(bare.widget.get())->args(), std::nullopt);
    // The draft made by an import reaches its detail page with the file sent.
    editeur::EditeurPieceImportee importee;
    importee.detail.achat.id = QStringLiteral("ach9");
    importee.fichier = QByteArrayLiteral("%PDF-1.4");
    importee.nomFichier = QStringLiteral("scan.pdf");
    const auto detail = harness.resolve(QStringLiteral("/admin/editeur/achats/ach9"), importee);
    const auto* achat = qobject_cast<const editeur::EditeurAchatDetailPage*>(detail.widget.get());
    ASSERT_NE(achat, nullptr);
    EXPECT_EQ(achat->apercuOctets(), QByteArrayLiteral("%PDF-1.4"));
    EXPECT_EQ(
        harness.resolve(QStringLiteral("/staff/exploitation/addition-narrow"), QStringLiteral("wrong")).page,
        QStringLiteral("Paramètres de navigation invalides"));

    const auto form = harness.resolve(QStringLiteral("/staff/achats/bons-commande/create"),
                                      achats::BonCommandeFormArgs::modify(QStringLiteral("bc1")));
    EXPECT_EQ(form.argument(QStringLiteral("args")),
              QStringLiteral("BonCommandeFormArgs.modify(bonCommandeId: bc1)"));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/achats/bons-commande/create"), 12).page,
              QStringLiteral("Paramètres de navigation invalides"));

    // The new invoice takes an imported document and ignores anything else.
    EXPECT_EQ(
        harness.resolve(QStringLiteral("/staff/achats/factures/achats/nouvelle/doc1"), importeeDoc1()).page,
        QStringLiteral("GatedPage"));
    EXPECT_EQ(harness.resolve(QStringLiteral("/staff/achats/factures/achats/nouvelle/doc1"), 7).page,
              QStringLiteral("GatedPage"));
}

// The staff's and the publisher's areas are made on their first use: a name used twice across
// areas would otherwise surface only then, in front of a user.
TEST(RouteTable, TheApplicationsWholeTableIsWellFormed) {
    RouterHarness harness(everythingAllowed());
    EXPECT_NO_THROW(harness.router().table().complete());
}

// The side panels' entries (the staff's and the publisher's) write the paths they go to: each is a
// fixed entry of the table, not a location that only a parameter's entry or the error page takes.
TEST(RouteTable, EverySidePanelEntryGoesToAFixedEntryOfTheTable) {
    RouterHarness harness(everythingAllowed());
    const RouteTable& table = harness.router().table();
    QSet<QString> paths = shell::sidebarRoutePaths();
    paths.remove(shell::kThemeTogglePath);
    paths << shell::kTavikAdminEntry().routePath.value_or(QString());
    for (const admin::AdminEntryDef& entry : admin::adminEntries()) {
        paths << entry.route;
    }
    for (const QString& path : std::as_const(paths)) {
        const std::optional<RouteMatch> match = table.match(path);
        if (!match) {
            ADD_FAILURE() << path.toStdString() << " matches no entry";
            continue;
        }
        EXPECT_TRUE(match->params.isEmpty())
            << path.toStdString() << " only matches an entry with a parameter";
    }
}

TEST(RouteTable, NavigationByNameReachesTheNamedPages) {
    RouterHarness harness(everythingAllowed());
    const RouteTable& table = harness.router().table();
    const struct {
        const char* name;
        const char* location;
    } rows[] = {
        {"client-addition", "/client/addition"},
        {"client-catalogue", "/client/catalogue"},
        {"client-conditions", "/client/conditions"},
        {"client-loyalty-account", "/client/fidelite"},
        {"client-loyalty-auth", "/client/fidelite/connexion"},
        {"client-onboarding", "/client/onboarding"},
        {"client-panier", "/client/panier"},
        {"client-suivi", "/client/suivi"},
        {"client-wishlist", "/client/wishlist"},
        {"staff-exploitation-addition-large", "/staff/exploitation/addition-large"},
        {"staff-exploitation-addition-narrow", "/staff/exploitation/addition-narrow"},
        {"staffPosMobile", "/staff/pos/mobile"},
        {"admin-editeur-coffre", "/admin/editeur/tva-ca3/historique"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(table.locationFor(QString::fromLatin1(row.name)), QString::fromLatin1(row.location))
            << row.name;
    }
}

}  // namespace
}  // namespace tavik::router_test

namespace tavik::router_test {
namespace {

// One line per entry, in matching order, a shell's children indented under it: the name, the
// pattern, whether the entry has a guard of its own and whether it takes an extra object.
void describe(const std::vector<RouteEntry>& entries, int depth, QStringList& lines) {
    for (const RouteEntry& entry : entries) {
        const QString indent(depth * 2, u' ');
        if (entry.isShell()) {
            lines << indent + QStringLiteral("shell ") + entry.name();
            describe(entry.children(), depth + 1, lines);
            continue;
        }
        QString line = indent + entry.name() + u' ' + entry.pattern().text();
        if (!entry.pageBuilder()) {
            line += QStringLiteral(" redirect");
        } else if (entry.ownRedirect()) {
            line += QStringLiteral(" guarded");
        }
        if (entry.extraType()) {
            line += QStringLiteral(" extra");
        }
        lines << line;
    }
}

TEST(RouteTable, EveryEntryKeepsItsNamePatternGuardAndPlace) {
    RouterHarness harness(everythingAllowed());
    QStringList lines;
    describe(appRoutes(harness.app()), 0, lines);
    // The table as it stood when the areas' tables were split out of one list: an entry moved,
    // renamed or left without its guard shows here as one line.
    const QString expected = QStringLiteral(R"(
bootstrap /_bootstrap
auth /auth
pin /_pin
onboarding /onboarding
auth-force-password /auth/nouveau-mot-de-passe
shell client
  client-redirection /client/redirection
  client-onboarding /client/onboarding
  client-addition /client/addition
  client-catalogue /client/catalogue
  client-panier /client/panier
  client-suivi /client/suivi
  client-wishlist /client/wishlist
  client-conditions /client/conditions
  client-loyalty-auth /client/fidelite/connexion
  client-loyalty-account /client/fidelite
reservation-public-restos /client/reservation
reservation-public-confirmation /client/reservation/confirmation/:reservationId
reservation-public-hold-link /client/e/:token
reservation-public-wizard /client/reservation/:restoId
shell staff
  staff /staff guarded
  staff-dashboard /staff/dashboard guarded
  staff-groupe /staff/groupe guarded
  staff-groupe-acces /staff/groupe/acces guarded
  staff-personnel /staff/personnel redirect
  staff-personnel-detail /staff/personnel/:id redirect
  staff-achats-fournisseurs /staff/achats/fournisseurs guarded
  staff-achats-fournisseur-detail /staff/achats/fournisseurs/:id
  staff-achats-bons-commande /staff/achats/bons-commande guarded
  staff-achats-bon-commande-create /staff/achats/bons-commande/create extra
  staff-achats-bon-commande-detail /staff/achats/bons-commande/:id
  staff-achats-factures-achats /staff/achats/factures/achats guarded
  staff-achats-facture-manuelle /staff/achats/factures/achats/manuelle
  staff-achats-facture-nouvelle /staff/achats/factures/achats/nouvelle/:documentId
  staff-achats-factures-recues /staff/achats/factures-recues
  staff-achats-factures-echeancier /staff/achats/factures/echeancier guarded
  staff-achats-facture-modifier /staff/achats/factures/achats/modifier/:id
  staff-achats-facture-achat-detail /staff/achats/factures/achats/:id
  staff-achats-factures-avoir /staff/achats/factures/avoir guarded
  staff-achats-avoir-nouvelle /staff/achats/factures/avoir/nouvelle/:documentId
  staff-clients-pro /staff/clients-pro guarded
  staff-clients-pro-create /staff/clients-pro/create
  staff-clients-pro-balance-agee /staff/clients-pro/balance-agee
  staff-clients-pro-relances-auto /staff/clients-pro/relances-auto
  staff-clients-pro-efactures-emises /staff/clients-pro/e-factures-emises
  staff-clients-pro-detail /staff/clients-pro/:id
  staff-stocks-articles-inventaire /staff/stocks/articles-inventaire guarded
  staff-stocks-article-detail /staff/stocks/articles-inventaire/:id
  staff-stocks-mouvements /staff/stocks/mouvements guarded
  staff-stocks-entree-stock-bc /staff/stocks/entree-stock/bon-commande/:bcId
  staff-stocks-entree-stock-e-facture /staff/stocks/entree-stock/facture-electronique/:receptionId
  staff-stocks-dashboard /staff/stocks/dashboard guarded
  staff-stocks-inventaires /staff/stocks/inventaires guarded
  staff-stocks-inventaire-session /staff/stocks/inventaires/:id
  staff-ventes-tickets-z /staff/ventes/tickets-z
  staff-ventes-ticket-z-detail /staff/ventes/tickets-z/:id
  staff-ventes-tickets-addition /staff/ventes/tickets-addition
  staff-ventes-remboursements /staff/ventes/remboursements
  staff-ventes-remises /staff/ventes/remises
  staff-ventes-pourboires /staff/ventes/pourboires guarded
  staff-ventes-sessions-caisse /staff/ventes/sessions-caisse
  staff-ventes-session-caisse-detail /staff/ventes/sessions-caisse/:id
  staff-etablissement-qr-codes /staff/etablissement/qr-codes guarded
  staff-etablissement-employes-terminaux /staff/etablissement/employes-terminaux guarded
  staff-etablissement-employe-detail /staff/etablissement/employes-terminaux/employe/:id guarded
  staff-etablissement-device-detail /staff/etablissement/employes-terminaux/device/:id guarded
  staff-etablissement-catalogue /staff/etablissement/catalogue guarded
  staff-etablissement-catalogue-happy-hour /staff/etablissement/catalogue/happy-hour guarded
  staff-etablissement-postes-preparation /staff/etablissement/postes-preparation redirect
  staff-etablissement-tables-comptoirs /staff/etablissement/tables-comptoirs guarded
  staff-etablissement-commande-en-ligne-tables /staff/etablissement/tables-comptoirs/commande-en-ligne guarded
  staff-etablissement-table-detail /staff/etablissement/tables-comptoirs/detail/:id
  staff-comptabilite-tva-ca3 /staff/comptabilite/tva-ca3
  staff-comptabilite-tva-ca3-historique /staff/comptabilite/tva-ca3/historique
  staff-comptabilite-coffre-archives /staff/comptabilite/coffre-archives
  staff-comptabilite-archives /staff/comptabilite/archives
  staff-comptabilite-export-compta /staff/comptabilite/export-compta
  staff-comptabilite-journal-evenements /staff/comptabilite/journal-evenements
  staff-comptabilite-plan-comptable /staff/comptabilite/plan-comptable
  staff-comptabilite-journaux-ecritures /staff/comptabilite/journaux-ecritures
  staff-comptabilite-pack-comptable /staff/comptabilite/pack-comptable redirect
  staff-comptabilite-balance /staff/comptabilite/balance
  staff-comptabilite-grand-livre /staff/comptabilite/grand-livre/:compte
  staff-kds-preparation /staff/kds/preparation
  staff-exploitation-addition-large /staff/exploitation/addition-large extra
  staff-exploitation-addition-narrow /staff/exploitation/addition-narrow extra
  staff-exploitation-map-live /staff/exploitation/map-live
  staff-exploitation-reservations /staff/exploitation/reservations
  staff-exploitation-resume-table /staff/exploitation/resume-table/:idTable
  staff-reservation-config /staff/exploitation/reservations/config
  staff-reservation-reservable-tables /staff/exploitation/reservations/tables-reservables
  staff-reservation-combinations /staff/exploitation/reservations/combinaisons
  staff-exploitation-click-and-collect /staff/exploitation/click-and-collect
  staff-click-and-collect-config /staff/exploitation/click-and-collect/config
  staff-exploitation-fidelite /staff/exploitation/fidelite
  staff-service /staff/service
  staff-pos /staff/pos guarded extra
  staffPosMobile /staff/pos/mobile guarded extra
  staff-offline-sync /staff/offline/sync
  shell settings
    staff-parametres /staff/parametres guarded
    staff-parametres-informations /staff/parametres/informations
    staff-parametres-legal-fiscal /staff/parametres/legal-fiscal
    staff-parametres-preferences /staff/parametres/preferences
    staff-parametres-conges /staff/parametres/conges
    staff-parametres-conditions-client /staff/parametres/conditions-client
    staff-parametres-personnalisation /staff/parametres/personnalisation
    staff-parametres-stripe /staff/parametres/stripe
    staff-parametres-virements /staff/parametres/virements-fournisseurs
    staff-parametres-facturation-electronique /staff/parametres/facturation-electronique
    staff-parametres-mon-compte /staff/parametres/mon-compte
    staff-parametres-permissions /staff/parametres/permissions
  staff-aide /staff/aide
  staff-informations-tavik /staff/informations-tavik
shell admin
  admin-dashboard /admin/dashboard guarded
  admin-restos /admin/restos guarded
  admin-resto-detail /admin/restos/:id guarded
  admin-chat /admin/chat guarded
  admin-informations-tavik /admin/informations-tavik guarded
  admin-attestation-config /admin/attestation-config guarded
  admin-creer-resto /admin/creer-resto guarded
  admin-prospects /admin/prospects guarded
  admin-sante-comptable /admin/sante-comptable guarded
  admin-banque-reference /admin/banque-reference guarded
  admin-equipe /admin/equipe guarded
  admin-editeur-parametres-fiscaux /admin/editeur/parametres-fiscaux guarded
  admin-editeur-fournisseurs /admin/editeur/fournisseurs guarded
  admin-editeur-achats /admin/editeur/achats guarded
  admin-editeur-achat-detail /admin/editeur/achats/:id guarded
  admin-editeur-avoirs /admin/editeur/avoirs guarded
  admin-editeur-avoir-detail /admin/editeur/avoirs/:id guarded
  admin-editeur-ventes-manuelles /admin/editeur/ventes-manuelles guarded
  admin-editeur-tva-ca3 /admin/editeur/tva-ca3 guarded
  admin-editeur-coffre /admin/editeur/tva-ca3/historique guarded
kds /kds redirect
cfd /cfd guarded
)");
    EXPECT_EQ(lines.join(u'\n'), expected.trimmed());
}

}  // namespace
}  // namespace tavik::router_test
