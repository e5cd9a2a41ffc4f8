// The sales records against the demo back-end: the owner reads the year's Z tickets, generates the
// missing Z ticket of last night's register closed without one and lands on it, then finds the bill
// tickets and the cash session of that night; the list holds every Z of its period, the year's
// first among them, and its search finds it.

#include "e2e/demo_app.h"
#include "e2e/tablet_cash_waiting.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// The register closed last night without its Z ticket (the Z failed at the close): the one the
// owner can still issue, the Z tickets of the year being all before it.
QString closeLastNightWithoutZ(DemoApp& demo) {
    demo::DemoStore& store = demo.backend().store();
    QDateTime lastZ;
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        lastZ = std::max(lastZ, QDateTime::fromString(z.value("date_fin"_L1).toString(), Qt::ISODateWithMs));
    }
    const QString opened = lastZ.addSecs(10 * 60).toString(Qt::ISODateWithMs);
    const QString closed = lastZ.addSecs(30 * 60).toString(Qt::ISODateWithMs);
    const QJsonObject movement{{u"id"_s, u"session-sans-z-mv01"_s},
                               {u"id_session_caisse"_s, u"session-sans-z"_s},
                               {u"id_resto"_s, u"resto-bistrot-halles"_s},
                               {u"id_device"_s, u"device-caisse-comptoir"_s},
                               {u"id_user"_s, u"user-thomas-petit"_s},
                               {u"type"_s, u"OUVERTURE"_s},
                               {u"montant"_s, 150.0},
                               {u"sens"_s, u"IN"_s},
                               {u"motif"_s, u"Fond de caisse"_s},
                               {u"date_heure"_s, opened},
                               {u"source_type"_s, QJsonValue::Null},
                               {u"source_id"_s, QJsonValue::Null},
                               {u"signature"_s, u"0"_s},
                               {u"hash_prev_mouvement"_s, u""_s},
                               {u"created_at"_s, opened}};
    store.insert(u"sessions_caisse"_s, QJsonObject{{u"id"_s, u"session-sans-z"_s},
                                                   {u"id_resto"_s, u"resto-bistrot-halles"_s},
                                                   {u"id_device"_s, u"device-caisse-comptoir"_s},
                                                   {u"device_name"_s, u"Caisse comptoir"_s},
                                                   {u"id_user_ouverture"_s, u"user-thomas-petit"_s},
                                                   {u"user_ouverture_prenom"_s, u"Thomas"_s},
                                                   {u"user_ouverture_nom"_s, u"Petit"_s},
                                                   {u"id_user_fermeture"_s, u"user-thomas-petit"_s},
                                                   {u"user_fermeture_prenom"_s, u"Thomas"_s},
                                                   {u"user_fermeture_nom"_s, u"Petit"_s},
                                                   {u"statut"_s, u"FERMEE"_s},
                                                   {u"ouverte_at"_s, opened},
                                                   {u"fermee_at"_s, closed},
                                                   {u"cloturee_at"_s, QJsonValue::Null},
                                                   {u"fond_ouverture"_s, 150.0},
                                                   {u"comptage_ouverture"_s, 150.0},
                                                   {u"comptage_fermeture"_s, 150.0},
                                                   {u"theorique_fermeture"_s, 150.0},
                                                   {u"ecart_fermeture"_s, 0.0},
                                                   {u"commentaire_fermeture"_s, QJsonValue::Null},
                                                   {u"id_ticket_z"_s, QJsonValue::Null},
                                                   {u"solde_theorique"_s, 150.0},
                                                   {u"mouvements"_s, QJsonArray{movement}}});
    return QDateTime::fromString(closed, Qt::ISODateWithMs).toLocalTime().toString(u"dd/MM/yyyy 'à'"_s);
}

void openSalesPage(DemoApp& demo, const QString& location) {
    const std::shared_ptr<AppRouter> router = demo.container().read(appRouterProvider);
    launch(router.get(), router->router().go(location));
    ASSERT_TRUE(demo.reach(location)) << demo.location().toStdString();
}

TEST(VentesE2e, TheOwnerGeneratesTheMissingZTicketAndReadsTheDay) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    const QString closedOn = closeLastNightWithoutZ(demo);

    openSalesPage(demo, RouteNames::staffVentesTicketsZ);
    ASSERT_TRUE(test::waitForText(app, u"Z-2026-0214"_s));
    // Last night's only: every day the seed gives was closed with its Z.
    ASSERT_TRUE(test::waitForText(app, u"Une caisse fermée sans ticket Z"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_tickets_z"_s);

    ASSERT_TRUE(test::clickText(app, u"Générer le ticket Z"_s));
    ASSERT_TRUE(test::waitForText(app, u"Générer le ticket Z manquant"_s));
    ASSERT_TRUE(test::waitForAnimations(app));
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(app).last()->content(), u"Générer le ticket Z"_s));
    // The new Z ticket opens above the list.
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/staff/ventes/tickets-z/"_s); },
                                std::chrono::seconds(10)))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(app, u"Détails ticket Z"_s));
    ASSERT_TRUE(test::waitForText(app, u"SYNTHÈSE DU Z"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_ticket_z_detail"_s);

    // The bill tickets, newest first: the seed's and one per payment that printed its own.
    QString newest;
    QString newestAt;
    qsizetype printed = 0;
    for (const QString& collection : {u"ventes_tickets_addition"_s, u"paiements"_s}) {
        for (const QJsonObject& row : demo.backend().store().rows(collection)) {
            if (row.value("_from_seed"_L1).toBool() ||
                row.value("id_resto"_L1).toString() != u"resto-bistrot-halles"_s) {
                continue;
            }
            ++printed;
            const QString at =
                row.value(collection == u"paiements"_s ? "created_at"_L1 : "date_edition"_L1).toString();
            const QString numero = row.value("numero_ticket_addition"_L1).toString();
            if (numero.startsWith(u"TA-"_s) && at > newestAt) {
                newestAt = at;
                newest = numero;
            }
        }
    }
    EXPECT_GE(printed, 120) << "the seed's TA-2026-00001 to TA-2026-00120";
    openSalesPage(demo, RouteNames::staffVentesTicketsAddition);
    ASSERT_TRUE(test::waitForText(app, newest));
    // The statistics over the whole history.
    ASSERT_TRUE(test::waitForText(app, QString::number(printed)));

    openSalesPage(demo, RouteNames::staffVentesSessionsCaisse);
    ASSERT_TRUE(test::waitForText(app, closedOn, test::TextMatch::Contains));
    openSalesPage(demo, RouteNames::staffVentesSessionCaisseDetailFor(u"session-sans-z"_s));
    ASSERT_TRUE(test::waitForText(app, u"Clôturée"_s));
    ASSERT_TRUE(test::waitForText(app, u"Voir le ticket Z de cette session"_s));
    demo.snapshotAtBothWidths(u"e2e_ventes_session_caisse"_s);
}

TEST(VentesE2e, TheZListHoldsEveryZOfTheHistoryAndItsSearchFindsTheYearsFirst) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    qsizetype zs = 0;
    for (const QJsonObject& z : demo.backend().store().rows(u"ventes_tickets_z"_s)) {
        zs += z.value("id_resto"_L1).toString() == u"resto-bistrot-halles"_s ? 1 : 0;
    }
    ASSERT_GT(zs, 200) << "a year of Z tickets, more than a page of 100";
    openSalesPage(demo, RouteNames::staffVentesTicketsZ);
    ASSERT_TRUE(test::waitForText(app, u"Z-2026-0214"_s));
    QPointer<ListSearchField> search = app->findChild<ListSearchField*>();
    ASSERT_TRUE(search);
    test::typeText(search->edit(), u"Z-2026-0005"_s);
    // The field holds what was typed; the list, its row.
    ASSERT_TRUE(test::waitUntil([&] { return test::shownTexts(app).count(u"Z-2026-0005"_s) >= 2; }))
        << test::shownTexts(app).join(u" | "_s).toStdString();
    EXPECT_FALSE(test::shownTexts(app).contains(u"Aucun ticket Z ne correspond à votre recherche."_s));
}

// A sale the room's tablet took while no register was open is in no Z: the Z list and the cash
// sessions say so, with its amount and the terminal, at both widths; the tablet's sale of 15/12,
// taken while the counter's register was open, is in that day's Z and not listed.
TEST(VentesE2e, ASaleTakenWhileNoRegisterWasOpenIsFlaggedWhereTheZAndTheSessionsAreListed) {
    DemoApp demo;
    addTabletCashWaitingForDeposit(demo.backend());
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    QWidget* app = &demo.app();
    for (const QString& page : {RouteNames::staffVentesTicketsZ, RouteNames::staffVentesSessionsCaisse}) {
        SCOPED_TRACE(page.toStdString());
        openSalesPage(demo, page);
        ASSERT_TRUE(test::waitForText(app, u"Ventes dans aucun ticket Z"_s));
        const QString texte = test::shownTexts(app).join(u'\n');
        EXPECT_TRUE(texte.contains(u"1 vente(s) prise(s) alors qu'aucune caisse n'était ouverte"_s))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(u"à 04h00 (45,30 €) — Tablette salle"_s)) << texte.toStdString();
        EXPECT_FALSE(texte.contains(u"TA-2026-00115 du 15/12/2026"_s));
        demo.snapshotAtBothWidths(u"e2e_ventes_hors_z"_s + page.section(u'/', -1));
        EXPECT_TRUE(test::expectNothingClipped(app));
    }
}

}  // namespace
}  // namespace tavik::e2e
