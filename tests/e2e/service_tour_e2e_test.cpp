// A table's evening on the demo, done by clicks as the owner does it on the counter's register:
// table 9 opened from the till's place button, a steak cooked medium with béarnaise and two coffees
// sent to the kitchen, marked ready on the kitchen's display and served from the service page, the
// coffees paid by card, 10 % off the order, the steak in cash counted on the cash help's pad, a
// coffee given back in cash; then the figures read where the screens show them: the table's
// summary, its receipts, the order lists, the drawer's session page, the dashboard, and the Z
// ticket the close from the till's cash button opens, to the cent, one amount each.

#include "areas/area_support.h"
#include "backend/receipt_printer_stand_in.h"
#include "core/state/session_caisse_provider.h"
#include "core/utils/money.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "e2e/tablet_cash_waiting.h"
#include "features/staff/exploitation/data/remises_api.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/pages/resume_table_page.h"
#include "features/staff/exploitation/state/remises_providers.h"
#include "features/staff/exploitation/widgets/bill_settlement_panel.h"
#include "features/staff/pos/pages/pos_header.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/widgets/choice_controls.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/payment/cash_payment_pad.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Seven in the evening of the service day before the one under way: the seed's morning and the
// tour's evening then make one service day, even for a run that starts a moment before 6 a.m.,
// when the day would change halfway through the tour.
QDateTime aServiceEvening() {
    return demo::area::serviceDayStart(QDateTime::currentDateTime()).addDays(-1).addSecs(13 * 3600);
}

// Everything the window shows, one text after another.
QString shownInWindow(QWidget* window) {
    return test::shownTexts(window).join(u'|');
}

// True when the window shows these texts one right after the other (a label and its amount).
bool showsInOrder(QWidget* window, const QStringList& cells) {
    return shownInWindow(window).contains(cells.join(u'|'));
}

class ServiceTourE2e : public ::testing::Test {
  protected:
    QWidget* window() { return &demo.app(); }
    QWidget* top() { return DemoApp::topModal(window()); }
    QWidget* waitForSheet(const QString& name) {
        QPointer<QWidget> found;
        (void)test::waitUntil(
            [&] {
                QWidget* shown = top();
                found = shown && (shown->objectName() == name || test::findByName<QWidget>(shown, name))
                            ? shown
                            : nullptr;
                return found != nullptr;
            },
            10s);
        if (found) {
            (void)test::waitForAnimations(window());
        }
        return found;
    }
    // The owner works the counter's register tonight: her PIN opens every station's screens.
    pos::PosPage* openTillAsOwner() {
        if (!demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, u"241190"_s) ||
            !demo.reach(RouteNames::staffDashboard) ||
            !demo.openFromStaffSidebar(u"POS - Prise de commande"_s) || !demo.reach(RouteNames::staffPos)) {
            ADD_FAILURE() << "the owner did not reach the till: " << demo.location().toStdString();
            return nullptr;
        }
        const QPointer till = qobject_cast<pos::PosPage*>(demo.app().currentPage());
        if (!till) {
            ADD_FAILURE() << "the till page is not shown";
            return nullptr;
        }
        if (QWidget* pin = top()) {
            EXPECT_TRUE(test::clickText(pin, u"Annuler"_s));
        }
        if (!test::waitUntil([&] { return top() == nullptr; }) ||
            !test::waitUntil(
                [&] { return till && till->catalogZone()->view() == pos::PosCatalogZone::View::products; },
                10s)) {
            ADD_FAILURE() << "the till did not show its products";
            return nullptr;
        }
        return till;
    }
    // The visible kitchen cards of order `numero`, and all they show.
    QList<QWidget*> kitchenCardsOf(const QString& numero, QString& shows) {
        QList<QWidget*> cards;
        shows.clear();
        for (QWidget* cardWidget : window()->findChildren<QWidget*>(u"kdsOrderCard"_s)) {
            if (cardWidget->isVisible() && test::findByText<QWidget>(cardWidget, u"Commande #"_s + numero)) {
                cards.append(cardWidget);
                shows += test::shownTexts(cardWidget).join(u'|') + u'|';
            }
        }
        return cards;
    }
    void go(const QString& path) { launch(&demo.app(), demo.app().appRouter().router().go(path)); }
    PosProductCard* card(pos::PosPage* till, const QString& category, const QString& name) {
        EXPECT_TRUE(test::clickText(till->catalogZone()->categoriesBar(), category));
        test::flushEvents();
        for (PosProductCard* c : till->catalogZone()->grid()->cards()) {
            if (c->item().nom == name) {
                return c;
            }
        }
        ADD_FAILURE() << "no card " << name.toStdString();
        return nullptr;
    }

    DemoApp demo{QSize(1440, 900), {}, aServiceEvening()};
};

TEST_F(ServiceTourE2e, ATablesEveningByClicksShowsTheSameFiguresOnEveryScreen) {
    demo::ReceiptPrinterStandIn printer(QString{});
    demo.giveCounterRegisterAPrinter(printer.port());
    QPointer<pos::PosPage> till = openTillAsOwner();
    ASSERT_TRUE(till);
    ProviderContainer& c = demo.container();
    ASSERT_TRUE(test::waitUntil([&] { return c.read(sessionCaisseProvider).has_value(); }, 10s));
    const QString sessionId = c.read(sessionCaisseProvider)->id;

    // 1. Table 9, from the till's place button.
    ASSERT_TRUE(till) << "till went while the events ran";
    test::click(till->cartZone()->locationChip());
    const QPointer<QWidget> places = waitForSheet(u"tablesMapCard"_s);
    ASSERT_TRUE(places);
    QAbstractButton* nine = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!places) {
            return false;
        }
        for (QAbstractButton* tile : places->findChildren<QAbstractButton*>(u"emplacementTile"_s)) {
            if (tile->property("placeId").toString() == u"table-halles-9"_s && tile->isVisible()) {
                nine = tile;
            }
        }
        return nine != nullptr;
    }));
    test::click(nine);
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s));
    ASSERT_TRUE(test::waitUntil([&] {
        if (!till) {
            return false;
        }
        return test::shownText(till->cartZone()->locationChip()).contains(u"9"_s);
    })) << test::shownText(till->cartZone()->locationChip()).toStdString();

    // 2. The steak, medium with béarnaise, and two coffees.
    test::click(card(till, u"Plats"_s, u"Steak frites"_s));
    const QPointer<QWidget> steak = waitForSheet(u"productDetailsSheet"_s);
    ASSERT_TRUE(steak);
    int chosen = 0;
    // Held weakly: each tap runs the events.
    QList<QPointer<pos::ChoiceControl>> controls;
    for (pos::ChoiceControl* control : steak->findChildren<pos::ChoiceControl*>()) {
        controls.append(control);
    }
    for (const QPointer<pos::ChoiceControl>& control : std::as_const(controls)) {
        if (!control) {
            continue;
        }
        const QString id = control->property("componentId").toString();
        if (id != u"pc-apoint-steak"_s && id != u"inv-bearnaise"_s) {
            continue;
        }
        // A required one-choice section has a round mark; the sauces a stepper.
        const QPointer<QWidget> pick = control->isCheck() ? static_cast<QWidget*>(control->checkMark())
                                                          : static_cast<QWidget*>(control->plusButton());
        test::scrollIntoView(pick);
        ASSERT_TRUE(control && pick) << id.toStdString() << " went while it was scrolled into view";
        test::click(pick);
        ASSERT_TRUE(control) << id.toStdString() << " went once tapped";
        chosen += control->isCheck() ? (control->checkMark()->isChecked() ? 1 : 0)
                                     : (test::shownText(control->quantityLabel()) == u"1"_s ? 1 : 0);
    }
    ASSERT_EQ(chosen, 2);
    ASSERT_TRUE(test::clickText(steak, u"Ajouter"_s, test::TextMatch::Contains));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s));
    const QPointer<PosProductCard> cafe = card(till, u"Boissons"_s, u"Café"_s);
    ASSERT_TRUE(cafe);
    test::click(cafe);
    test::click(cafe);
    // The cart shows the lines and their prices (the composition goes with the line, unshown).
    ASSERT_TRUE(test::waitUntil([&] {
        if (!till) {
            return false;
        }
        return showsInOrder(till->cartZone(), {u"1 Steak frites"_s, u"19,50 €"_s}) &&
               showsInOrder(till->cartZone(), {u"2 Café"_s, u"4,40 €"_s}) &&
               showsInOrder(till->cartZone(), {u"Total"_s, u"23,90 €"_s});
    })) << shownInWindow(till->cartZone()).toStdString();

    // 3. To the kitchen.
    ASSERT_TRUE(till) << "till went while the events ran";
    test::click(test::findByName<QPushButton>(till->cartZone(), u"cartPreparerButton"_s));
    QWidget* send = waitForSheet(u"sendToPreparationSheet"_s);
    ASSERT_TRUE(send);
    EXPECT_EQ(test::shownText(test::findByName<QLabel>(send, u"sendCount"_s)),
              u"2 articles"_s);  // lines, not units
    ASSERT_TRUE(test::clickText(send, u"Envoyer en préparation"_s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s));
    std::optional<QJsonObject> order;
    ASSERT_TRUE(test::waitUntil([&] {
        for (const QJsonObject& row :
             demo.backend().store().where(u"commandes"_s, u"id_table"_s, u"table-halles-9"_s)) {
            if (row.value("statut_commande"_L1).toString() == u"OUVERTE"_s) {
                order = row;
            }
        }
        return order.has_value();
    }));
    const QString numero = QString::number(order->value("numero_commande"_L1).toInteger());

    // 4. The kitchen's display: the order's card, its three dishes picked, ready.
    go(RouteNames::staffKdsPreparation);
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    // The bar's coffees and the kitchen's steak may stand on cards of their own, under one number.
    // Held weakly: the picture taken below runs the events.
    QList<QPointer<QWidget>> kitchenCards;
    QString kitchenShows;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            kitchenCards = test::heldWeakly(kitchenCardsOf(numero, kitchenShows));
            return kitchenShows.contains(u"Steak frites"_s) && kitchenShows.contains(u"Café"_s);
        },
        15s))
        << kitchenShows.toStdString();
    EXPECT_TRUE(kitchenShows.contains(u"Café|x2"_s)) << kitchenShows.toStdString();
    EXPECT_TRUE(kitchenShows.contains(u"Cuisson à point"_s)) << kitchenShows.toStdString();
    EXPECT_TRUE(kitchenShows.contains(u"Sauce béarnaise maison"_s)) << kitchenShows.toStdString();
    test::saveSnapshotAsShown(window(), u"e2e_tour_kitchen"_s);
    for (const QPointer<QWidget>& cardWidget : kitchenCards) {
        for (const QPointer<QWidget>& box :
             cardWidget ? test::heldWeakly(cardWidget->findChildren<QWidget*>(u"kdsLineBox"_s))
                        : QList<QPointer<QWidget>>{}) {
            if (box && box->isVisible()) {
                test::click(box);
            }
        }
    }
    ASSERT_TRUE(test::waitForText(window(), u"3 produits sélectionnés"_s))
        << shownInWindow(window()).toStdString();
    ASSERT_TRUE(test::clickText(window(), u"Prêt à servir"_s));
    ASSERT_TRUE(test::waitUntil([&] { return kitchenCardsOf(numero, kitchenShows).isEmpty(); }, 10s))
        << "the order's cards leave the kitchen";

    // 5. The service page: the run of table 9, served whole.
    go(RouteNames::staffService);
    ASSERT_TRUE(demo.reach(RouteNames::staffService)) << demo.location().toStdString();
    QPointer<QPushButton> serveAll;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (QWidget* run : window()->findChildren<QWidget*>(u"serviceDispatchCard"_s)) {
                if (run->isVisible() &&
                    test::findByText<QWidget>(run, u"#"_s + numero, test::TextMatch::Contains)) {
                    serveAll = test::findByName<QPushButton>(run, u"serviceToutServir"_s);
                }
            }
            return serveAll != nullptr;
        },
        15s));
    // The waiter reads the steak's cooking and sauce at the pass.
    QWidget* tableNineRun = serveAll;
    while (tableNineRun && tableNineRun->objectName() != u"serviceDispatchCard"_s) {
        tableNineRun = tableNineRun->parentWidget();
    }
    ASSERT_TRUE(tableNineRun);
    const QString runShows = test::shownTexts(tableNineRun).join(u'|');
    EXPECT_TRUE(
        runShows.contains(u"Steak frites|Cuisson : Cuisson à point|Sauces : Sauce béarnaise maison"_s))
        << runShows.toStdString();
    EXPECT_TRUE(runShows.contains(u"Café|x2"_s)) << runShows.toStdString();
    test::saveSnapshotAsShown(window(), u"e2e_tour_service"_s);
    test::click(serveAll);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const QJsonObject& line :
                 demo.backend().store().where(u"contenir"_s, u"id_commande"_s, order->value("id"_L1))) {
                if (line.value("statut"_L1).toString() != u"SERVI"_s) {
                    return false;
                }
            }
            return true;
        },
        10s));

    // 6. The table's summary, then its bill: the coffees by card.
    go(RouteNames::staffExploitationResumeTableFor(u"table-halles-9"_s, std::nullopt, false, 9));
    QPointer<exploitation::ResumeTablePage> summary;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (summary = qobject_cast<exploitation::ResumeTablePage*>(demo.app().currentPage())); },
        10s));
    // Served: the summary lists the steak with its cooking and sauce.
    ASSERT_TRUE(test::waitForText(summary, u"Servis (3)"_s, test::TextMatch::Exact, 10s))
        << shownInWindow(summary).toStdString();
    ASSERT_TRUE(test::clickText(summary, u"Servis (3)"_s));
    // The card paints its lines: the texts it lists, in order.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (QWidget* card : test::findAllByText(summary, u"Steak frites"_s)) {
                if (card->property("shownTexts")
                        .toStringList()
                        .join(u'|')
                        .contains(
                            u"Steak frites|Cuisson : Cuisson à point • Sauces : Sauce béarnaise maison|Café"_s)) {
                    return true;
                }
            }
            return false;
        },
        10s));
    QPushButton* encaisser = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (!summary) {
                return false;
            }
            for (QPushButton* button : summary->findChildren<QPushButton*>(u"resumeHeaderAction"_s)) {
                if (button->text() == u"Encaisser"_s && button->isVisible() && button->isEnabled()) {
                    encaisser = button;
                }
            }
            return encaisser != nullptr;
        },
        10s));
    test::click(encaisser);
    QPointer<exploitation::MainStaffAdditionLargePage> bill;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            bill = qobject_cast<exploitation::MainStaffAdditionLargePage*>(demo.app().currentPage());
            return bill && bill->settlement() && test::findByText(bill, u"Café"_s);
        },
        10s));
    int coffees = 0;
    ASSERT_TRUE(bill) << "bill went while the events ran";
    for (const QPointer<QWidget>& tile :
         test::heldWeakly(bill->findChildren<QWidget*>(u"billProductTile"_s))) {
        if (tile && tile->isVisible() && test::findByText(tile, u"Café"_s)) {
            test::click(test::findByName<QPushButton>(tile, u"billLineCheck"_s));
            ++coffees;
        }
    }
    EXPECT_EQ(coffees, 2) << "two coffees, two lines to pay";
    ASSERT_TRUE(test::waitUntil([&] {
        auto* amount = test::findByName<QLabel>(bill, u"aEncaisserAmount"_s);
        return amount && amount->text() == u"4,40 €"_s;
    })) << shownInWindow(bill).toStdString();
    ASSERT_TRUE(test::clickText(bill, u"Carte"_s));
    ASSERT_TRUE(bill) << "bill went while the events ran";
    test::click(bill->settlement()->validateButton());
    ASSERT_TRUE(test::waitForText(window(), u"Le paiement a été enregistré."_s, test::TextMatch::Exact, 10s));

    // 7. Between the two payments, 10 % off the order, granted from the bill. The coffees keep
    // what they were paid.
    test::click(test::findByName<QPushButton>(bill, u"billRemiseButton"_s));
    ASSERT_TRUE(test::waitForText(window(), u"Créer une remise"_s));
    ASSERT_TRUE(test::waitForAnimations(window()));
    ASSERT_TRUE(test::clickText(top(), u"Créer une remise"_s));
    const QPointer<QWidget> remise = waitForSheet(u"createRemiseSheet"_s);
    ASSERT_TRUE(remise);
    test::typeText(test::findByName<QWidget>(remise, u"remiseNom"_s), u"Habitué"_s);
    test::typeText(test::findByName<QWidget>(remise, u"remiseMotif"_s), u"Client fidèle"_s);
    test::typeText(test::findByName<QWidget>(remise, u"remiseValeur"_s), u"10"_s);
    ASSERT_TRUE(test::clickText(remise, u"Créer"_s));
    ASSERT_TRUE(
        test::waitForText(window(), u"La remise a bien été enregistrée."_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return showsInOrder(bill, {u"Reste à payer"_s, u"17,55 €"_s});
        },
        10s))
        << shownInWindow(bill).toStdString();

    // 8. The rest in cash: a 20 € note counted on the cash help's pad.
    ASSERT_TRUE(test::waitForText(bill, u"Tout payer"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(bill, u"Tout payer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* amount = test::findByName<QLabel>(bill, u"aEncaisserAmount"_s);
        return amount && amount->text() == u"17,55 €"_s;
    })) << shownInWindow(bill).toStdString();
    ASSERT_TRUE(test::clickText(bill, u"Espèces"_s));
    test::click(test::findByName<QPushButton>(bill, u"billAideEspecesButton"_s));
    const QPointer<QWidget> help = waitForSheet(u"aideEspecesSheet"_s);
    ASSERT_TRUE(help);
    auto* pad = help->findChild<CashPaymentPad*>();
    ASSERT_TRUE(pad && pad->key(u"20 €"_s));
    test::click(pad->key(u"20 €"_s));
    auto* change = test::findByName<QLabel>(help, u"cashPadResultText"_s);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->text(), u"Monnaie à rendre : 2,45 €"_s);
    test::saveSnapshotAsShown(window(), u"e2e_tour_cash_help"_s);
    test::click(test::findByName<QWidget>(help, u"aideEspecesClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s));
    ASSERT_TRUE(bill) << "bill went while the events ran";
    EXPECT_EQ(bill->settlement()->validateButton()->fullText(), u"Valider • 17,55 €"_s);
    ASSERT_TRUE(bill) << "bill went while the events ran";
    test::click(bill->settlement()->validateButton());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* amount = test::findByName<QLabel>(bill, u"totalToPay"_s);
            return amount && amount->text() == u"0,00 €"_s;
        },
        10s))
        << shownInWindow(bill).toStdString();
    EXPECT_EQ(test::shownText(test::findByName<QLabel>(bill, u"totalAlreadyPaid"_s)), u"21,95 €"_s);

    // The receipts of the two payments, and the order as the table's list and the recent orders
    // list it: what was taken.
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs().size() == 2; }, 10s)) << printer.jobs().size();
    EXPECT_TRUE(printer.jobs().at(0).text.contains(u"TOTAL: 4.40 EUR"_s))
        << printer.jobs().at(0).text.toStdString();
    EXPECT_TRUE(printer.jobs().at(1).text.contains(u"TOTAL: 17.55 EUR"_s))
        << printer.jobs().at(1).text.toStdString();
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto listedTotal = [&](const QString& path, const DemoHttp::Query& query) {
        for (const QJsonValue& row : QJsonDocument::fromJson(owner.get(path, query).second).array()) {
            if (row.toObject().value("id"_L1) == order->value("id"_L1)) {
                return row.toObject().value("total"_L1).toDouble();
            }
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(listedTotal(u"/commandes/tables/table-halles-9"_s, {{u"limit"_s, u"20"_s}}), 21.95);
    EXPECT_DOUBLE_EQ(listedTotal(u"/commandes/restos/resto-bistrot-halles"_s,
                                 {{u"statut"_s, u"TOUTES"_s}, {u"limit"_s, u"20"_s}}),
                     21.95);

    // 9. A coffee given back in cash, from the summary's paid tab.
    test::click(test::findByName<QAbstractButton>(bill, u"additionBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.app().currentPage() == summary; }, 10s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(summary, u"Payés (2)"_s, test::TextMatch::Exact, 10s))
        << shownInWindow(summary).toStdString();
    ASSERT_TRUE(test::clickText(summary, u"Payés (2)"_s));
    ASSERT_TRUE(test::waitForText(summary, u"Café"_s, test::TextMatch::Exact, 10s));
    QWidget* coffeeRun = test::findByText<QWidget>(summary, u"Café"_s);
    while (coffeeRun && !test::findByText<QWidget>(coffeeRun, u"Rembourser"_s)) {
        coffeeRun = coffeeRun->parentWidget();
    }
    ASSERT_TRUE(coffeeRun);
    ASSERT_TRUE(test::clickText(coffeeRun, u"Rembourser"_s));
    const QPointer<QWidget> refund = waitForSheet(u"createRemboursementSheet"_s);
    ASSERT_TRUE(refund);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QLineEdit>(refund, u"montantRembourse"_s); }, 10s));
    test::saveSnapshotAsShown(window(), u"e2e_tour_refund"_s);
    // One coffee of the ticket, not the whole ticket.
    test::click(test::findByName<QWidget>(refund, u"rembourserToutSwitch"_s));
    QPointer<QWidget> firstCoffee;
    ASSERT_TRUE(test::waitUntil([&] {
        if (!refund) {
            return false;
        }
        for (QWidget* box : refund->findChildren<QWidget*>(u"refundLineCheck"_s)) {
            if (box->isVisible() && !firstCoffee) {
                firstCoffee = box;
            }
        }
        return firstCoffee != nullptr;
    }));
    test::click(firstCoffee);
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(test::findByName<QLineEdit>(refund, u"montantRembourse"_s)) == u"2,20"_s;
    })) << test::shownText(test::findByName<QLineEdit>(refund, u"montantRembourse"_s)).toStdString();
    ASSERT_TRUE(test::clickText(refund, u"Espèces"_s));
    test::typeText(test::findByName<QPlainTextEdit>(refund, u"motifRemboursement"_s), u"Café renversé"_s);
    ASSERT_TRUE(test::clickText(refund, u"Valider"_s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s)) << shownInWindow(top()).toStdString();
    ASSERT_TRUE(test::waitForText(summary, u"Annulés/Remboursés (1)"_s, test::TextMatch::Contains, 10s))
        << shownInWindow(summary).toStdString();
    EXPECT_TRUE(showsInOrder(summary, {u"Paiements (2)"_s, u"Payés (2)"_s, u"Annulés/Remboursés (1)"_s}))
        << shownInWindow(summary).toStdString();
    // The payments and the paid runs: the amounts taken, not the lines' prices before the discount.
    for (const QString& tab : {u"Paiements (2)"_s, u"Payés (2)"_s}) {
        ASSERT_TRUE(test::clickText(summary, tab));
        EXPECT_TRUE(test::waitUntil([&] {
            return showsInOrder(summary, {u"4,40 €"_s, u"Carte Bancaire"_s}) &&
                   showsInOrder(summary, {u"17,55 €"_s, u"Espèce"_s});
        })) << tab.toStdString()
            << " " << shownInWindow(summary).toStdString();
        EXPECT_FALSE(shownInWindow(summary).contains(u"19,50 €"_s)) << shownInWindow(summary).toStdString();
    }

    // 10. The drawer's session page: the seed's 4,00 € of this morning and the steak's cash in, the
    // coffee's cash out.
    go(RouteNames::staffVentesSessionCaisseDetailFor(sessionId));
    ASSERT_TRUE(test::waitForText(window(), u"Remboursements espèces"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(window(), u"Vente en espèces"_s, test::TextMatch::Exact, 10s));
    for (const QStringList& cells : {QStringList{u"Fond à l'ouverture de caisse"_s, u"150,00 €"_s},
                                     QStringList{u"Ventes espèces"_s, u"+ 21,55 €"_s},
                                     QStringList{u"Remboursements espèces"_s, u"- 2,20 €"_s},
                                     QStringList{u"Espèces théoriques à cet instant"_s, u"169,35 €"_s}}) {
        EXPECT_TRUE(showsInOrder(window(), cells)) << cells.join(u' ').toStdString();
    }
    test::saveSnapshotAsShown(window(), u"e2e_tour_session"_s);

    // 11. The dashboard's day: the seed's 4,00 € paid on table 1 this morning and tonight's 21,95 €,
    // three tickets, the coffee given back, no tip, the discount, the drawer as the session says, and
    // the service in progress as the floor's rows hold it.
    // The day's takings count the register's three tickets and the click-and-collect orders the
    // counter's guests paid online today (their number depends on the hour the evening is set at).
    qint64 onlineCents = 0;
    int onlineTickets = 0;
    {
        DemoHttp counter(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
        const QDate day = demo.backend().now().toLocalTime().addSecs(-6 * 3600).date();
        for (const QJsonValue& cc :
             counter
                 .object(u"/click-and-collect/orders"_s, {{u"date"_s, day.toString(Qt::ISODate)}})["items"_L1]
                 .toArray()) {
            if (cc["statut_commande"_L1].toString() == u"FERMEE" &&
                cc["statut_cc"_L1].toString() != u"ANNULEE") {
                onlineCents += qRound64(cc["total"_L1].toVariant().toDouble() * 100);
                ++onlineTickets;
            }
        }
    }
    go(RouteNames::staffDashboard);
    ASSERT_TRUE(test::waitForText(window(), u"REMBOURSEMENTS TTC"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return showsInOrder(window(),
                                {u"CHIFFRE D'AFFAIRES TTC"_s, formatCentimesEuros(2595 + onlineCents)});
        },
        10s))
        << shownInWindow(window()).toStdString();
    for (const QStringList& cells :
         {QStringList{u"LIQUIDITÉ CAISSE PRINCIPALE"_s, u"169,35 €"_s},
          QStringList{u"NOMBRE DE TICKETS"_s, QString::number(3 + onlineTickets)},
          QStringList{u"POURBOIRES"_s, u"0,00 €"_s}, QStringList{u"REMISES TTC"_s, u"1,95 €"_s},
          QStringList{u"REMBOURSEMENTS TTC"_s, u"2,20 €"_s}}) {
        EXPECT_TRUE(showsInOrder(window(), cells)) << cells.join(u' ').toStdString();
    }
    // Table 9 paid and served: the seed's service in progress is left, the floor's six open orders
    // and the counter's click-and-collect orders not yet collected, whose number depends on the hour
    // the evening is set at.
    {
        static const QRegularExpression inProgress(
            u"COMMANDES EN COURS\\|(\\d+)\\|6 article\\(s\\) en préparation • 4 prêt\\(s\\) à servir\\|"_s);
        const QString shown = test::shownTexts(window()).join(u'|');
        const QRegularExpressionMatch match = inProgress.match(shown);
        EXPECT_TRUE(match.hasMatch()) << shown.toStdString();
        EXPECT_GE(match.captured(1).toInt(), 6) << shown.toStdString();
    }
    test::saveSnapshotAsShown(window(), u"e2e_tour_dashboard"_s);

    // 12. The close from the till's cash button. The room tablet's cash sale of the morning waits
    // to be put in the drawer first: the cashier deposits it, then counts the drawer.
    (void)addTabletCashWaitingForDeposit(demo.backend());
    ASSERT_TRUE(demo.openFromStaffSidebar(u"POS - Prise de commande"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    till = qobject_cast<pos::PosPage*>(demo.app().currentPage());
    ASSERT_TRUE(till);
    ASSERT_TRUE(test::waitUntil([&] { return till && till->header()->caisseButton()->isVisible(); }, 10s));
    test::click(till->header()->caisseButton());
    QPointer<QWidget> caisse = waitForSheet(u"mouvementCaisseSheet"_s);
    ASSERT_TRUE(caisse);
    ASSERT_TRUE(test::clickText(caisse, u"Vente espèce"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return top() && test::findByText(top(), u"Espèces à déposer"_s); }, 10s));
    (void)test::waitForAnimations(window());
    ASSERT_TRUE(test::clickText(top(), u"Ticket #TA-2026-00115 • Table 5"_s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == caisse; }, 10s));
    (void)test::waitForAnimations(window());
    ASSERT_TRUE(test::waitForText(caisse, u"45,30 €"_s, test::TextMatch::Exact, 10s))
        << shownInWindow(caisse).toStdString();
    ASSERT_TRUE(test::clickText(caisse, u"Valider"_s));
    ASSERT_TRUE(test::waitUntil([&] { return top() == nullptr; }, 10s)) << shownInWindow(top()).toStdString();
    ASSERT_TRUE(till) << "till went while the events ran";
    test::click(till->header()->caisseButton());
    caisse = waitForSheet(u"mouvementCaisseSheet"_s);
    ASSERT_TRUE(caisse);
    auto* tabs = test::findByName<QTabBar>(caisse, u"mouvementCaisseTabs"_s);
    ASSERT_TRUE(tabs && tabs->isVisible() && tabs->tabText(1) == u"Clôturer la caisse"_s);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return showsInOrder(caisse, {u"ESPÈCES THÉORIQUES (CALCUL AUTO)"_s, u"214,65 €"_s});
        },
        10s))
        << shownInWindow(caisse).toStdString();
    auto* counted = test::findByName<QLineEdit>(caisse, u"comptageField"_s);
    ASSERT_TRUE(counted);
    test::typeText(counted, u"214,65"_s);
    ASSERT_TRUE(test::waitForText(caisse, u"Le compte est juste"_s));
    const QPointer<QWidget> closeButton = test::findByName<QWidget>(caisse, u"clotureButton"_s);
    test::scrollIntoView(closeButton);
    test::click(closeButton);
    // 13. The close opens its Z ticket: the session's sales (the seed's 4,00 € of this morning and
    // tonight's), the refund, the drawer counted without a gap, chained to the Z before it.
    ASSERT_TRUE(test::waitForText(window(), u"SYNTHÈSE DU Z"_s, test::TextMatch::Exact, 15s))
        << demo.location().toStdString() << " " << shownInWindow(window()).toStdString();
    ASSERT_TRUE(test::waitForText(window(), u"Hash précédent"_s, test::TextMatch::Exact, 10s));
    for (const QStringList& cells : {
             QStringList{u"CA TTC"_s, u"25,95 €"_s},
             QStringList{u"10 %"_s, u"23,59 €"_s, u"2,36 €"_s, u"25,95 €"_s, u"100,0 %"_s},
             QStringList{u"Carte bancaire"_s, u"1"_s, u"4,40 €"_s, u"17,0 %"_s},
             QStringList{u"Espèces"_s, u"2"_s, u"21,55 €"_s, u"83,0 %"_s},
             QStringList{u"Tickets addition"_s, u"3"_s},
             QStringList{u"Remboursements"_s, u"1"_s, u"2,20 €"_s},
             QStringList{u"Remises"_s, u"1"_s, u"1,95 €"_s},
             // The drawer's cash: the seed's 4,00 € and the steak's 17,55 €, the Z's cash sales,
             // and the tablet's 45,30 € of an earlier day put in it.
             QStringList{u"Fond à l'ouverture de caisse"_s, u"150,00 €"_s},
             QStringList{u"Ventes espèces"_s, u"+ 21,55 €"_s},
             QStringList{u"Apports"_s, u"+ 45,30 €"_s},
             QStringList{u"Remboursements espèces"_s, u"- 2,20 €"_s},
             QStringList{u"Théorique"_s, u"214,65 €"_s},
             QStringList{u"Compté à la fermeture"_s, u"214,65 €"_s},
             QStringList{u"ÉCART"_s, u"0,00 €"_s},
         }) {
        EXPECT_TRUE(showsInOrder(window(), cells)) << cells.join(u' ').toStdString();
    }
    const QString shownZ = shownInWindow(window());
    const QString previous = shownZ.section(u"Hash précédent|"_s, 1).section(u'|', 0, 0);
    EXPECT_EQ(previous.size(), 64) << previous.toStdString();
    test::saveSnapshotAsShown(window(), u"e2e_tour_z"_s);
}

// A counter sale paid at once and validated for the kitchen: no table, no "Envoyer en
// préparation", yet the cook sees it under its number with its dishes.
TEST_F(ServiceTourE2e, ACounterOrderPaidWithValidateAndSendShowsOnTheKitchenDisplayUnderItsNumber) {
    const QPointer<pos::PosPage> till = openTillAsOwner();
    ASSERT_TRUE(till);
    QSet<QString> ordersBefore;
    for (const QJsonObject& row : demo.backend().store().rows(u"commandes"_s)) {
        ordersBefore.insert(row.value("id"_L1).toString());
    }

    const QPointer<PosProductCard> croque = card(till, u"Plats"_s, u"Croque-monsieur"_s);
    ASSERT_TRUE(croque);
    test::click(croque);
    test::click(croque);
    const QPointer<PosProductCard> cafe = card(till, u"Boissons"_s, u"Café"_s);
    ASSERT_TRUE(cafe);
    test::click(cafe);
    ASSERT_TRUE(test::waitUntil([&] {
        if (!till) {
            return false;
        }
        return showsInOrder(till->cartZone(), {u"2 Croque-monsieur"_s, u"23,00 €"_s}) &&
               showsInOrder(till->cartZone(), {u"Total"_s, u"25,20 €"_s});
    })) << shownInWindow(till->cartZone()).toStdString();

    ASSERT_TRUE(till) << "till went while the events ran";
    ASSERT_TRUE(test::clickText(till->cartZone(), u"Encaisser maintenant"_s));
    ASSERT_TRUE(test::waitUntil([&] { return till && till->paymentDrawer()->isOpen(); }, 10s));
    const QPointer<pos::PaymentPanel> panel = till->paymentDrawer()->panel();
    ASSERT_TRUE(test::waitForText(panel, u"25,20 €"_s, test::TextMatch::Exact, 10s))
        << shownInWindow(panel).toStdString();
    test::click(panel->card(u"CARTE_BANCAIRE"_s));
    // The drawer lays the panel's buttons out under its scrolling part.
    KitButton* validateAndSend = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        validateAndSend = test::findByName<KitButton>(window(), u"validerKdsButton"_s);
        return validateAndSend && validateAndSend->isVisible();
    }));
    ASSERT_EQ(validateAndSend->fullText(), u"Valider et envoyer au KDS"_s);
    test::click(validateAndSend);
    ASSERT_TRUE(demo.waitForToast(u"Paiement validé"_s));

    // The sale's order, as the back-end stored it: paid, with its number.
    std::optional<QJsonObject> order;
    for (const QJsonObject& row : demo.backend().store().rows(u"commandes"_s)) {
        if (!ordersBefore.contains(row.value("id"_L1).toString())) {
            order = row;
        }
    }
    ASSERT_TRUE(order);
    const QString numero = QString::number(order->value("numero_commande"_L1).toInteger());

    go(RouteNames::staffKdsPreparation);
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    QString kitchenShows;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            (void)kitchenCardsOf(numero, kitchenShows);
            return kitchenShows.contains(u"Croque-monsieur"_s) && kitchenShows.contains(u"Café"_s);
        },
        15s))
        << "order #" << numero.toStdString() << ": " << shownInWindow(window()).toStdString();
    EXPECT_TRUE(kitchenShows.contains(u"Croque-monsieur|x2"_s)) << kitchenShows.toStdString();
    EXPECT_FALSE(kitchenShows.contains(u"Café|x"_s)) << "one coffee: " << kitchenShows.toStdString();
    // Its lines are in preparation, each sent once.
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, order->value("id"_L1))) {
        EXPECT_EQ(line.value("statut"_L1).toString(), u"EN_PREPARATION"_s)
            << line.value("id"_L1).toString().toStdString();
    }
    test::saveSnapshotAsShown(window(), u"e2e_tour_counter_kitchen"_s);
}

}  // namespace
}  // namespace tavik::e2e
