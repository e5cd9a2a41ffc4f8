// Table 1's summary against the demo back-end: the owner opens it, reads what is being prepared
// with the count of every tab, marks a customer's request handled, looks at the payment sessions
// and the paid runs, then picks an older order of the table from the orders sheet.

#include "core/utils/money.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/pages/resume_table_page.h"
#include "features/staff/exploitation/sheets/transfert_table_target_sheet.h"
#include "features/staff/exploitation/widgets/bill_settlement_panel.h"
#include "features/staff/exploitation/widgets/resume_table_tournee_card.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_send_to_preparation_controller.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::exploitation;

TEST(TableSummaryE2e, TheOwnerFollowsTableOneAndAnswersItsRequest) {
    DemoApp demo({1440, 900});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    launch(&demo.app(),
           demo.container()
               .read(appRouterProvider)
               ->router()
               .go(RouteNames::staffExploitationResumeTableFor(u"table-halles-1"_s, std::nullopt, false, 1)));
    QPointer<ResumeTablePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<ResumeTablePage*>(demo.app().currentPage());
            return page != nullptr;
        },
        10s))
        << demo.location().toStdString();

    // The count of every tab: the order's dishes are all served, one of them paid.
    ASSERT_TRUE(test::waitForText(page, u"Servis (4)"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"Table n°1"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"Cmd #1042"_s), nullptr);
    for (const QString& tab : {u"En préparation (0)"_s, u"À servir (0)"_s, u"Servis (4)"_s, u"Demandes (2)"_s,
                               u"Paiements (3)"_s, u"Payés (1)"_s, u"Annulés/Remboursés (0)"_s}) {
        EXPECT_NE(test::findByText(page, tab), nullptr) << tab.toStdString();
    }
    demo.snapshotAtBothWidths(u"e2e_table_summary_en_preparation"_s);

    // Anna asked to pay by card: the request is marked handled and shows who took it.
    ASSERT_TRUE(test::clickText(page, u"Demandes (2)"_s));
    ASSERT_TRUE(test::waitForText(page, u"Demande paiement TPE"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"Transférer vers la cuisine"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_table_summary_demandes"_s);
    ASSERT_TRUE(test::clickText(page, u"Demande traitée"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"La demande a été traitée."_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(page, u"Demande traitée"_s) == nullptr; }, 10s));
    EXPECT_NE(test::findByText(page, u"Camille Moreau"_s), nullptr);
    EXPECT_EQ(demo.backend()
                  .store()
                  .find(u"resume_service_requests"_s, u"res-req-1042-1"_s)
                  ->value(u"status"_s)
                  .toString(),
              u"HANDLED"_s);

    // The payment sessions, then the paid run of the bill.
    ASSERT_TRUE(test::clickText(page, u"Paiements (3)"_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitForText(page, u"Paiement autonome Stripe"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"Cause : Carte refusée par la banque"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"27,50 €"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_table_summary_paiements"_s);
    ASSERT_TRUE(test::clickText(page, u"Payés ("_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitForText(page, u"Carafe d'eau pétillante"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"Rembourser"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"Facture"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_table_summary_payes"_s);

    // The served runs, with what the kitchen and the bar have done.
    ASSERT_TRUE(test::clickText(page, u"Servis ("_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitForText(page, u"Tartare de saumon"_s, test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"e2e_table_summary_tab_"_s + QString::number(page->selectedTab()));

    // An older order of the table, picked from the orders sheet.
    test::click(test::findByName<QPushButton>(page, u"commandeSelector"_s));
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            sheet = test::findByName<QWidget>(&demo.app(), u"bottomSheetCommandes"_s);
            return sheet != nullptr && test::findByText(sheet, u"Commande #1034 • Table 1"_s) != nullptr;
        },
        10s));
    EXPECT_NE(test::findByText(sheet, u"Commande #1042 • Table 1"_s), nullptr);
    EXPECT_NE(test::findByText(sheet, u"Commande #1026 • Table 1"_s), nullptr);
    test::saveSnapshotAsShown(&demo.app(), u"e2e_table_summary_commandes"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Commande #1034 • Table 1"_s));
    ASSERT_TRUE(test::waitForText(page, u"Cmd #1034"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(page, u"Servis ("_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitForText(page, u"Entrecôte frites"_s, test::TextMatch::Exact, 10s));
    EXPECT_EQ(page->selectedTab(), 2);
}

ResumeTablePage* openSummary(DemoApp& demo, const QString& tableId, int numero) {
    launch(&demo.app(),
           demo.container()
               .read(appRouterProvider)
               ->router()
               .go(RouteNames::staffExploitationResumeTableFor(tableId, std::nullopt, false, numero)));
    ResumeTablePage* page = nullptr;
    const bool shown = test::waitUntil(
        [&] {
            page = qobject_cast<ResumeTablePage*>(demo.app().currentPage());
            return page != nullptr && page->args().idTable == tableId;
        },
        10s);
    EXPECT_TRUE(shown) << demo.location().toStdString();
    return shown ? page : nullptr;
}

// The owner signs in, then opens the table's summary.
ResumeTablePage* ownerOpensSummary(DemoApp& demo, const QString& tableId, int numero) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const bool signedIn = demo.reach(RouteNames::staffDashboard);
    EXPECT_TRUE(signedIn) << demo.location().toStdString();
    return signedIn ? openSummary(demo, tableId, numero) : nullptr;
}

// The dishes of the runs the summary shows on its current tab, sorted.
QStringList summaryDishes(ResumeTablePage* page) {
    if (!page) {
        return {};
    }
    QStringList dishes;
    for (ResumeTableTourneeCard* card : page->findChildren<ResumeTableTourneeCard*>()) {
        if (card->isVisible()) {
            for (int i = 0; i < card->ligneCount(); ++i) {
                dishes.append(card->ligneTitle(i));
            }
        }
    }
    dishes.sort();
    return dishes;
}

// The dishes of a section list of the bill, sorted, and their amount.
std::pair<QStringList, double> billDishes(const QJsonArray& sections) {
    QStringList dishes;
    double amount = 0;
    for (const QJsonValue& section : sections) {
        for (const QJsonValue& item : section.toObject().value("items"_L1).toArray()) {
            dishes.append(item.toObject().value("produit_nom"_L1).toString());
            amount += item.toObject().value("unit_price_after_remise"_L1).toVariant().toDouble();
        }
    }
    dishes.sort();
    return {dishes, amount};
}

// What a table's summary shows of its open order is its bill: the dishes left to pay are the
// served ones (none still in the kitchen), and the paid ones are the paid runs, at the amount the
// bill says was paid.
TEST(TableSummaryE2e, TheSummaryOfATableShowsTheDishesOfItsBill) {
    struct Case {
        QString tableId;
        int numero;
        QString commandeId;
        QString payes;
    };
    const Case cases[] = {{u"table-halles-1"_s, 1, u"cmd-halles-1042"_s, u"Payés (1)"_s},
                          {u"table-halles-3"_s, 3, u"cmd-halles-1040"_s, u"Payés (0)"_s}};
    DemoApp demo({1440, 900});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandeId.toStdString());
        const QJsonObject bill =
            owner.object(u"/contenir/bill-overview/"_s, {{u"commande_id"_s, c.commandeId}});
        const std::pair<QStringList, double> due = billDishes(bill.value("sections_to_pay"_L1).toArray());
        const std::pair<QStringList, double> settled =
            billDishes(bill.value("sections_already_paid"_L1).toArray());
        const QStringList& toPay = due.first;
        const QStringList& paid = settled.first;
        const double dueAmount = due.second;
        const double paidAmount = settled.second;
        ASSERT_FALSE(toPay.isEmpty());

        const QPointer<ResumeTablePage> page = openSummary(demo, c.tableId, c.numero);
        ASSERT_NE(page, nullptr);
        const QString servis = u"Servis ("_s + QString::number(toPay.size()) + u')';
        ASSERT_TRUE(test::waitForText(page, servis, test::TextMatch::Exact, 10s));
        for (const QString& tab : {u"En préparation (0)"_s, u"À servir (0)"_s, c.payes}) {
            EXPECT_NE(test::findByText(page, tab), nullptr) << tab.toStdString();
        }
        ASSERT_TRUE(test::clickText(page, servis));
        EXPECT_TRUE(test::waitUntil([&] { return summaryDishes(page) == toPay; }, 10s))
            << summaryDishes(page).join(u", "_s).toStdString() << " against the bill's "
            << toPay.join(u", "_s).toStdString() << " (" << dueAmount << " €)";
        demo.snapshotAtBothWidths(u"e2e_table_summary_bill_servis_"_s + QString::number(c.numero));

        ASSERT_TRUE(test::clickText(page, c.payes));
        EXPECT_TRUE(test::waitUntil([&] { return summaryDishes(page) == paid; }, 10s))
            << summaryDishes(page).join(u", "_s).toStdString();
        if (!paid.isEmpty()) {
            EXPECT_NE(test::findByText(page, formatPriceDoubleToFrench(paidAmount)), nullptr)
                << formatPriceDoubleToFrench(paidAmount).toStdString();
        }
        demo.snapshotAtBothWidths(u"e2e_table_summary_bill_payes_"_s + QString::number(c.numero));
    }
}

TEST(TableSummaryE2e, TheOwnerReadsTableTwosCardThenMovesItsOrderToTableEight) {
    DemoApp demo({1440, 900});
    const QPointer<ResumeTablePage> page = ownerOpensSummary(demo, u"table-halles-2"_s, 2);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Crème brûlée"_s, test::TextMatch::Exact, 10s));

    // The table card, in its side panel.
    ASSERT_TRUE(test::clickText(page, u"Infos et statut de la table"_s));
    QWidget* fiche = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            fiche = test::findByName<QWidget>(&demo.app(), u"tableFicheSection"_s);
            return fiche != nullptr;
        },
        10s));
    EXPECT_NE(test::findByText(fiche, u"2 couverts"_s), nullptr);
    EXPECT_NE(test::findByText(fiche, u"Paiement à l'addition"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::saveSnapshotAsShown(&demo.app(), u"e2e_table_summary_fiche"_s);
    test::click(test::findByName<QWidget>(&demo.app(), u"tableFicheFermer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); }));

    // The order goes to table 8, free, and the summary follows it.
    ASSERT_TRUE(test::waitForText(page, u"Changer de table"_s));
    ASSERT_TRUE(test::clickText(page, u"Changer de table"_s));
    QPointer<QPushButton> eight;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* top = TavikModalOverlay::openIn(&demo.app()).value(0);
            eight =
                top ? top->content()->findChild<QPushButton*>(u"transfertCible_table-halles-8"_s) : nullptr;
            return eight != nullptr && eight->isEnabled();
        },
        10s));
    // Table 7 has its order waiting on the service page: it is busy, not offered, and the
    // server refuses a move onto it.
    auto* seven = TavikModalOverlay::openIn(&demo.app())
                      .value(0)
                      ->content()
                      ->findChild<QPushButton*>(u"transfertCible_table-halles-7"_s);
    ASSERT_NE(seven, nullptr);
    EXPECT_FALSE(seven->isEnabled());
    EXPECT_NE(test::findByText(seven, u"Occupée"_s), nullptr);
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto [status, answer] = owner.post(u"/commandes/cmd-halles-1041/transferer-table"_s,
                                             QJsonObject{{u"id_table_cible"_s, u"table-halles-7"_s}});
    EXPECT_EQ(status, 409);
    EXPECT_TRUE(answer.contains("TARGET_TABLE_OCCUPIED")) << answer.toStdString();
    test::click(eight);
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(&demo.app()).first()->content(), u"Valider"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* top = TavikModalOverlay::openIn(&demo.app()).value(0);
            return top && test::findByText(top->content(), u"Transférer"_s) != nullptr;
        },
        10s));
    ASSERT_TRUE(test::clickText(TavikModalOverlay::openIn(&demo.app()).first()->content(), u"Transférer"_s));
    QPointer<ResumeTablePage> moved;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            moved = qobject_cast<ResumeTablePage*>(demo.app().currentPage());
            return moved != nullptr && moved->args().idTable == u"table-halles-8"_s;
        },
        10s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(moved, u"Table n°8"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(moved, u"Crème brûlée"_s, test::TextMatch::Exact, 10s));
    // Its lines are now the new table's.
    EXPECT_EQ(test::findByText(moved, u"Table 2"_s), nullptr);
    EXPECT_NE(test::findByText(moved, u"Table 8"_s), nullptr);
    EXPECT_EQ(
        demo.backend().store().find(u"commandes"_s, u"cmd-halles-1041"_s)->value(u"id_table"_s).toString(),
        u"table-halles-8"_s);
}

TEST(TableSummaryE2e, ARefundMovesThePaidRunToTheRefundedTabAndTheCountsFollow) {
    DemoApp demo({1440, 900});
    const QPointer<ResumeTablePage> page = ownerOpensSummary(demo, u"table-halles-1"_s, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Payés (1)"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(page, u"Payés (1)"_s));
    ASSERT_TRUE(test::waitForText(page, u"Carafe d'eau pétillante"_s, test::TextMatch::Exact, 10s));

    // The whole ticket refunded in cash.
    ASSERT_TRUE(test::clickText(page, u"Rembourser"_s));
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            sheet = test::findByName<QWidget>(&demo.app(), u"createRemboursementSheet"_s);
            return sheet != nullptr && test::findByText(sheet, u"Espèces"_s) != nullptr;
        },
        10s));
    ASSERT_TRUE(test::clickText(sheet, u"Espèces"_s));
    test::typeText(test::findByName<QPlainTextEdit>(sheet, u"motifRemboursement"_s), u"Eau non servie"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Valider"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QWidget>(&demo.app(), u"createRemboursementSheet"_s) == nullptr; },
        10s));

    // Nothing left to refund under "Payés"; the line is under "Annulés/Remboursés", counted.
    ASSERT_TRUE(test::waitForText(page, u"Payés (0)"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(page, u"Annulés/Remboursés (1)"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(page, u"Aucun produit payé"_s, test::TextMatch::Contains, 10s));
    EXPECT_EQ(test::findByText(page, u"Rembourser"_s), nullptr);
    ASSERT_TRUE(test::clickText(page, u"Annulés/Remboursés (1)"_s));
    ASSERT_TRUE(test::waitForText(page, u"Carafe d'eau pétillante"_s, test::TextMatch::Exact, 10s));
}

// The bill the summary's "Encaisser" opens, once it shows what `ready` waits for; null when it
// does not.
MainStaffAdditionLargePage* openBillFromSummary(DemoApp& demo, ResumeTablePage* summary,
                                                const std::function<bool(QWidget*)>& ready) {
    // Held weakly: the wait runs the events.
    const QPointer<ResumeTablePage> page = summary;
    QPointer<QPushButton> encaisser;
    const bool found = test::waitUntil(
        [&] {
            if (!page) {
                return false;
            }
            for (QPushButton* button : page->findChildren<QPushButton*>(u"resumeHeaderAction"_s)) {
                if (button->text() == u"Encaisser"_s && button->isVisible() && button->isEnabled()) {
                    encaisser = button;
                }
            }
            return encaisser != nullptr;
        },
        10s);
    EXPECT_TRUE(found) << "no Encaisser action";
    if (!found) {
        return nullptr;
    }
    test::click(encaisser);
    QPointer<MainStaffAdditionLargePage> bill;
    const bool shown = test::waitUntil(
        [&] {
            bill = qobject_cast<MainStaffAdditionLargePage*>(demo.app().currentPage());
            return bill && bill->settlement() != nullptr && ready(bill);
        },
        10s);
    EXPECT_TRUE(shown) << demo.location().toStdString();
    return shown ? bill : nullptr;
}

TEST(TableSummaryE2e, APaymentOnTheBillPageIsCountedByTheTabsOnTheWayBack) {
    DemoApp demo({1440, 900});
    const QPointer<ResumeTablePage> page = ownerOpensSummary(demo, u"table-halles-1"_s, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"Payés (1)"_s, test::TextMatch::Exact, 10s));

    // Anna's lines paid in cash from the bill the summary opens.
    const QPointer<MainStaffAdditionLargePage> bill = openBillFromSummary(
        demo, page, [](QWidget* shown) { return test::findByText(shown, u"Anna Martin"_s) != nullptr; });
    ASSERT_NE(bill, nullptr);
    ASSERT_TRUE(test::clickText(bill, u"Anna Martin"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* amount = test::findByName<QLabel>(bill, u"aEncaisserAmount"_s);
        return amount && amount->text() == u"31,00 €"_s;
    }));
    ASSERT_TRUE(test::clickText(bill, u"Espèces"_s));
    ASSERT_TRUE(bill) << "bill went while the events ran";
    test::click(bill->settlement()->validateButton());
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Le paiement a été enregistré."_s, test::TextMatch::Exact, 10s));

    // Back on the summary, its tabs count the new paid run without a tap on a tab.
    test::click(test::findByName<QAbstractButton>(bill, u"additionBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().currentPage() == page; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(page, u"Payés (2)"_s, test::TextMatch::Exact, 10s));
    EXPECT_EQ(test::findByText(page, u"Payés (1)"_s), nullptr);
    ASSERT_TRUE(test::clickText(page, u"Payés (2)"_s));
    ASSERT_TRUE(test::waitForText(page, u"Carafe d'eau pétillante"_s, test::TextMatch::Exact, 10s));
}

// The last payment of an order whose lines are still in the kitchen: the table stays followed on
// its summary and the map until they are served.
TEST(TableSummaryE2e, APaidTableStaysOnTheSummaryAndTheMapUntilItsLinesAreServed) {
    DemoApp demo({1440, 900});
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"432100"_s));
    ProviderContainer& c = demo.container();
    ASSERT_EQ(test::runTask(c.read(pos::posOnLoadOrchestratorProvider)->run(), 10s),
              pos::PosOnLoadOutcome::ready);
    // A coffee and a Coca-Cola sent to the kitchen from the till for table 8.
    const QList<TableEntity> tables = test::runTask(c.future(pos::tablesByRestoProvider), 10s);
    const auto eight = std::find_if(tables.cbegin(), tables.cend(),
                                    [](const TableEntity& t) { return t.id == u"table-halles-8"_s; });
    ASSERT_NE(eight, tables.cend());
    c.notifier(pos::currentTableProvider).set(*eight);
    pos::PosCartNotifier& cart = c.notifier(pos::posCartProvider);
    cart.orderInit(eight->id);
    cart.orderAddSimpleDelta(u"prod-cafe"_s);
    cart.orderAddSimpleDelta(u"prod-coca"_s);
    pos::PosSendToPreparationController& sender = c.notifier(pos::posSendToPreparationControllerProvider);
    ASSERT_TRUE(test::runTask(sender.preparer(), 10s)) << sender.state().toString().toStdString();

    // The summary opens on the tab of the lines in preparation.
    const QPointer<ResumeTablePage> page = openSummary(demo, eight->id, 8);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"En préparation (2)"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return summaryDishes(page) == QStringList{u"Café"_s, u"Coca-Cola 33 cl"_s};
        },
        10s))
        << summaryDishes(page).join(u", "_s).toStdString();

    // Both lines paid in cash from the bill the summary opens: the last payment of the order.
    const QPointer<MainStaffAdditionLargePage> bill = openBillFromSummary(demo, page, [](QWidget* shown) {
        return shown->findChildren<QWidget*>(u"billProductTile"_s).size() == 2;
    });
    ASSERT_NE(bill, nullptr);
    for (const QPointer<QWidget>& tile :
         test::heldWeakly(bill->findChildren<QWidget*>(u"billProductTile"_s))) {
        test::click(tile);
    }
    ASSERT_TRUE(test::waitUntil([&] {
        auto* amount = test::findByName<QLabel>(bill, u"aEncaisserAmount"_s);
        return amount && amount->text() == u"5,70 €"_s;
    }));
    ASSERT_TRUE(test::clickText(bill, u"Espèces"_s));
    test::click(bill->settlement()->validateButton());
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Le paiement a été enregistré."_s, test::TextMatch::Exact, 10s));
    // The bill's tab of lines to pay has none left to tick.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (QWidget* check : bill->findChildren<QWidget*>(u"billLineCheck"_s)) {
                if (check->isVisible()) {
                    return false;
                }
            }
            return true;
        },
        10s));

    // Back on the summary, the paid lines are still in preparation, and paid; the map shows the
    // table taken.
    test::click(test::findByName<QAbstractButton>(bill, u"additionBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().currentPage() == page; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(page, u"Payés (1)"_s, test::TextMatch::Exact, 10s));
    EXPECT_NE(test::findByText(page, u"En préparation (2)"_s), nullptr)
        << test::shownTexts(page).join(u'|').toStdString();
    EXPECT_EQ(page->selectedTab(), 0);
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return summaryDishes(page) == QStringList{u"Café"_s, u"Coca-Cola 33 cl"_s};
        },
        10s))
        << summaryDishes(page).join(u", "_s).toStdString();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto tableEightTaken = [&] {
        const QJsonObject map = owner.object(u"/tables/map/resto-bistrot-halles"_s);
        for (const QJsonValue& floor : map.value("all_emplacements"_L1).toArray()) {
            for (const QJsonValue& t : floor.toObject().value("emplacements"_L1).toArray()) {
                if (t.toObject().value("id"_L1).toString() == u"table-halles-8"_s) {
                    return t.toObject().value("is_occupied"_L1).toBool();
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(tableEightTaken());

    // The kitchen has them ready and the waiter brings them: the table is free.
    std::optional<QJsonObject> order;
    for (const QJsonObject& row : demo.backend().store().where(u"commandes"_s, u"id_table"_s, eight->id)) {
        order = row;
    }
    ASSERT_TRUE(order);
    QJsonArray lineIds;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, order->value("id"_L1))) {
        lineIds.append(line.value("id"_L1));
    }
    ASSERT_EQ(lineIds.size(), 2);
    EXPECT_EQ(
        owner.request("PATCH", u"/contenir/prets"_s, {}, QJsonObject{{u"contenir_ids"_s, lineIds}}).first,
        204);
    EXPECT_TRUE(tableEightTaken()) << "ready, not yet served";
    EXPECT_EQ(
        owner.request("PATCH", u"/contenir/servi"_s, {}, QJsonObject{{u"contenir_ids"_s, lineIds}}).first,
        204);
    for (const QJsonValue& id : lineIds) {
        EXPECT_EQ(demo.backend().store().find(u"contenir"_s, id.toString())->value("statut"_L1).toString(),
                  u"SERVI"_s);
    }
    EXPECT_FALSE(tableEightTaken());
    EXPECT_EQ(demo.backend()
                  .store()
                  .find(u"commandes"_s, order->value("id"_L1).toString())
                  ->value("statut_commande"_L1)
                  .toString(),
              u"FERMEE"_s);
}

}  // namespace
}  // namespace tavik::e2e
