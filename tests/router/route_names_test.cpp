#include "router/route_names.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(RouteNames, BuildsParameterisedLocations) {
    using R = RouteNames;
    const struct {
        QString built;
        const char* expected;
    } rows[] = {
        {R::staffExploitationResumeTableFor(QStringLiteral("T1"), std::nullopt, false, 12),
         "/staff/exploitation/resume-table/T1?numTable=12&isComptoir=false"},
        {R::staffExploitationResumeTableFor(QStringLiteral("T1"), QString(), false, 12),
         "/staff/exploitation/resume-table/T1?numTable=12&isComptoir=false"},
        {R::staffExploitationResumeTableFor(QStringLiteral("T1"), QStringLiteral("c 9"), true, 0),
         "/staff/exploitation/resume-table/T1?idCommande=c+9&numTable=0&isComptoir=true"},
        {R::staffComptabiliteGrandLivreFor(QStringLiteral("411 000"), QStringLiteral("2025-01-01 00:00"),
                                           QStringLiteral("2025-12-31")),
         "/staff/comptabilite/grand-livre/411%20000?debut=2025-01-01+00%3A00&fin=2025-12-31"},
        {R::staffStocksEntreeStockBcFor(QStringLiteral("bc1")),
         "/staff/stocks/entree-stock/bon-commande/bc1"},
        {R::staffStocksEntreeStockBcFor(QStringLiteral("bc1"), QStringLiteral("mouvements")),
         "/staff/stocks/entree-stock/bon-commande/bc1?origine=mouvements"},
        {R::staffStocksEntreeStockEFactureFor(QStringLiteral("rc1"), QStringLiteral("e-factures")),
         "/staff/stocks/entree-stock/facture-electronique/rc1?origine=e-factures"},
        {R::conditionsClientFor(QStringLiteral("r&1 é")), "/client/conditions?resto=r%261+%C3%A9"},
        {R::adminEditeurTvaCa3PourPeriode(QStringLiteral("2025-T1")),
         "/admin/editeur/tva-ca3?periode=2025-T1"},
        {R::adminEditeurAchatDetailFor(QStringLiteral("a1")), "/admin/editeur/achats/a1"},
        {R::adminEditeurAvoirDetailFor(QStringLiteral("a1")), "/admin/editeur/avoirs/a1"},
        {R::adminRestoDetailFor(QStringLiteral("r1")), "/admin/restos/r1"},
        {R::reservationPublicConfirmationFor(QStringLiteral("x")), "/client/reservation/confirmation/x"},
        {R::reservationPublicWizardFor(QStringLiteral("x")), "/client/reservation/x"},
        {R::staffAchatsAvoirNouvelleFor(QStringLiteral("d")), "/staff/achats/factures/avoir/nouvelle/d"},
        {R::staffAchatsBonCommandeDetailFor(QStringLiteral("b")), "/staff/achats/bons-commande/b"},
        {R::staffAchatsFactureAchatDetailFor(QStringLiteral("f")), "/staff/achats/factures/achats/f"},
        {R::staffAchatsFactureModifierFor(QStringLiteral("f")), "/staff/achats/factures/achats/modifier/f"},
        {R::staffAchatsFactureNouvelleFor(QStringLiteral("d")), "/staff/achats/factures/achats/nouvelle/d"},
        {R::staffAchatsFournisseurDetailFor(QStringLiteral("f")), "/staff/achats/fournisseurs/f"},
        {R::staffClientsProDetailFor(QStringLiteral("c")), "/staff/clients-pro/c"},
        {R::staffEtablissementDeviceDetailFor(QStringLiteral("d")),
         "/staff/etablissement/employes-terminaux/device/d"},
        {R::staffEtablissementEmployeDetailFor(QStringLiteral("e")),
         "/staff/etablissement/employes-terminaux/employe/e"},
        {R::staffEtablissementTableDetailFor(QStringLiteral("t")),
         "/staff/etablissement/tables-comptoirs/detail/t"},
        {R::staffStocksArticleDetailFor(QStringLiteral("a")), "/staff/stocks/articles-inventaire/a"},
        {R::staffStocksInventaireSessionFor(QStringLiteral("s")), "/staff/stocks/inventaires/s"},
        {R::staffVentesSessionCaisseDetailFor(QStringLiteral("s")), "/staff/ventes/sessions-caisse/s"},
        {R::staffVentesTicketZDetailFor(QStringLiteral("z")), "/staff/ventes/tickets-z/z"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.built, QString::fromUtf8(row.expected));
    }
}

// An id never changes which entry a location names: "/", "?", "#", "%" and dot segments stay
// inside the id.
TEST(RouteNames, IdsStayOneSegment) {
    EXPECT_EQ(RouteNames::staffClientsProDetailFor(QStringLiteral("a/b?c#d%e")),
              QStringLiteral("/staff/clients-pro/a%2Fb%3Fc%23d%25e"));
    EXPECT_EQ(RouteNames::staffClientsProDetailFor(QStringLiteral("..")),
              QStringLiteral("/staff/clients-pro/%2E%2E"));
    EXPECT_EQ(RouteNames::staffClientsProDetailFor(QStringLiteral(".")),
              QStringLiteral("/staff/clients-pro/%2E"));
    EXPECT_EQ(RouteNames::staffClientsProDetailFor(QStringLiteral("a.b")),
              QStringLiteral("/staff/clients-pro/a.b"));
}

}  // namespace
}  // namespace tavik
