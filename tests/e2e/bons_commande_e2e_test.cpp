// The purchase orders of the demo restaurant, as its owner uses them: an order created in the
// wizard (supplier, two articles, date, e-mail), found in "Bons de commande", cancelled from its
// page, then a partly received order and its reception opened.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "features/staff/achats/bc/bons_commande_list_page.h"
#include "features/staff/achats/bc/create_modify_bon_commande_page.h"
#include "features/staff/achats/bc/details_bon_commande_page.h"
#include "features/staff/achats/bc/widgets/bon_commande_card.h"
#include "features/staff/achats/bc/widgets/reception_bc_tile.h"
#include "router/route_names.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

QWidget* cardOf(QWidget* root, const QString& objectName, const QString& accessibleName) {
    if (!root) {
        return {};
    }
    for (QWidget* w : root->findChildren<QWidget*>(objectName)) {
        if (w->accessibleName() == accessibleName && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

BonCommandeCard* orderCard(QWidget* list, const QString& numero) {
    if (!list) {
        return {};
    }
    for (BonCommandeCard* card : list->findChildren<BonCommandeCard*>()) {
        if (test::findByText(card, numero)) {
            return card;
        }
    }
    return nullptr;
}

// The number an order made now takes: the next of this year's.
QString nextNumero(DemoApp& demo) {
    const QString prefix = u"BC-%1-"_s.arg(demo.backend().now().toLocalTime().date().year());
    int last = 0;
    for (const QJsonObject& bon : demo.backend().store().rows(u"bons_commande"_s)) {
        const QString numero = bon.value("numero"_L1).toString();
        if (numero.startsWith(prefix)) {
            last = std::max(last, numero.mid(prefix.size()).toInt());
        }
    }
    return prefix + QString::number(last + 1).rightJustified(3, u'0');
}

// Signs the owner in and opens "Bons de commande" from the sidebar: the list once it shows
// `numero`, or null (the test failed).
BonsCommandeListPage* ownersOrders(DemoApp& demo, const QString& numero) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    if (!demo.reach(RouteNames::staffDashboard) || !demo.openFromStaffSidebar(u"Bons de commande"_s) ||
        !demo.reach(RouteNames::staffAchatsBonsCommande)) {
        ADD_FAILURE() << "the orders' list does not open: " << demo.location().toStdString();
        return nullptr;
    }
    const QPointer list = test::findByName<BonsCommandeListPage>(&demo.app(), u"bonsCommandeListPage"_s);
    if (!list || !test::waitForText(list, numero)) {
        ADD_FAILURE() << "the orders' list does not show " << numero.toStdString();
        return nullptr;
    }
    return list;
}

// The seed's orders went out after they were made: no order is sent, or fails to be, before its date.
TEST(BonsCommandeE2e, TheSeedsOrdersAreSentAfterTheyAreOrdered) {
    DemoApp demo;
    int checked = 0;
    for (const QJsonObject& bon : demo.backend().store().rows(u"bons_commande"_s)) {
        const QDateTime ordered =
            QDateTime::fromString(bon.value("date_commande"_L1).toString(), Qt::ISODateWithMs);
        for (const char* key : {"last_email_sent_at", "last_email_error_at"}) {
            const QDateTime at =
                QDateTime::fromString(bon.value(QLatin1StringView(key)).toString(), Qt::ISODateWithMs);
            if (at.isValid()) {
                ++checked;
                EXPECT_TRUE(ordered.isValid() && ordered <= at)
                    << bon.value("numero"_L1).toString().toStdString() << " ordered "
                    << ordered.toString(Qt::ISODate).toStdString() << ", " << key << " "
                    << at.toString(Qt::ISODate).toStdString();
                EXPECT_LE(at, demo.backend().now());
            }
        }
    }
    EXPECT_GE(checked, 4);
}

TEST(BonsCommandeE2e, TheOwnerCreatesAnOrderFindsItCancelsItAndReadsAReception) {
    DemoApp demo;
    QPointer list = ownersOrders(demo, demo.storedText(u"bons_commande"_s, u"bc-2026-046"_s, "numero"));
    ASSERT_NE(list, nullptr);
    // The order made below is numbered in the year of its date, after the year's last.
    const QString numero = nextNumero(demo);
    EXPECT_TRUE(test::findByText(list, u"Envoyé le "_s, test::TextMatch::Contains));
    demo.snapshotAtBothWidths(u"e2e_bons_commande_list"_s);

    // The wizard: the cave's supplier, two articles, a date, the e-mail.
    list = test::findByName<BonsCommandeListPage>(&demo.app(), u"bonsCommandeListPage"_s);
    test::click(test::findByName(list, u"bonsCommandeAdd"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonCommandeCreate));
    QPointer wizard =
        test::findByName<CreateModifyBonCommandePage>(&demo.app(), u"createModifyBonCommandePage"_s);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(
        test::waitUntil([&] { return cardOf(wizard, u"bcFournisseurCard"_s, u"Primeurs de Rungis"_s); }));
    test::click(cardOf(wizard, u"bcFournisseurCard"_s, u"Primeurs de Rungis"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName(wizard, u"bcWizardPrimaire"_s)->isVisible(); }));
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    // Salade romaine, oignons and citrons are under their threshold: proposed at once.
    ASSERT_TRUE(test::waitForText(wizard, u"Alertes stock ajoutées automatiquement"_s));
    test::click(test::findByName(wizard, u"bcAlertesBouton"_s));  // "Retirer"
    ASSERT_TRUE(test::waitForText(wizard, u"0 ligne(s)"_s));
    test::click(cardOf(wizard, u"bcCatalogueTile"_s, u"Pommes de terre à frites"_s));
    test::click(cardOf(wizard, u"bcCatalogueTile"_s, u"Citrons jaunes"_s));
    ASSERT_TRUE(test::waitForText(wizard, u"2 ligne(s)"_s));
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(test::waitForText(wizard, u"Récapitulatif"_s));
    test::click(test::findByName(wizard, u"bcLivraisonDate"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* modal = DemoApp::topModal(&demo.app());
        return modal && modal->findChild<QCalendarWidget*>();
    }));
    const QPointer<QWidget> modal = DemoApp::topModal(&demo.app());
    auto* calendar = modal->findChild<QCalendarWidget*>();
    calendar->setSelectedDate(calendar->selectedDate().addDays(3));
    ASSERT_TRUE(test::clickText(modal, u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        return top && top != modal && !top->findChild<QCalendarWidget*>();
    }));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !DemoApp::topModal(&demo.app()); }));
    test::click(test::findByName(wizard, u"bcOptionEmail"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return test::shownText(test::findByName(wizard, u"bcWizardPrimaire"_s)) == u"Créer et envoyer"_s;
    }));
    demo.snapshotAtBothWidths(u"e2e_bons_commande_wizard_recap"_s);
    wizard = test::findByName<CreateModifyBonCommandePage>(&demo.app(), u"createModifyBonCommandePage"_s);
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(demo.waitForToast(u"Succès"_s));

    // Back to the list: the new order is there, sent by e-mail; it is cancelled from its page.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Bons de commande"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonsCommande));
    list = test::findByName<BonsCommandeListPage>(&demo.app(), u"bonsCommandeListPage"_s);
    ASSERT_TRUE(test::waitForText(list, numero));
    test::click(orderCard(list, numero));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/bons-commande/bc-"_s);
    })) << demo.location().toStdString();
    QPointer detail = test::findByName<DetailsBonCommandePage>(&demo.app(), u"detailsBonCommandePage"_s);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitForText(detail, u"Bon n°"_s + numero));
    ASSERT_TRUE(test::waitForText(detail, u"Envoyé par email le "_s, test::TextMatch::Contains));
    test::click(test::findByName(detail, u"bcActionAnnuler"_s));
    ASSERT_TRUE(demo.waitForToast(u"Annulé"_s));
    ASSERT_TRUE(test::waitForText(detail, u"Annulé"_s));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName(detail, u"bcActionSupprimer"_s) != nullptr; }));

    // A partly received order: its reception with its gap and documents.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Bons de commande"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonsCommande));
    list = test::findByName<BonsCommandeListPage>(&demo.app(), u"bonsCommandeListPage"_s);
    const QString partial = demo.storedText(u"bons_commande"_s, u"bc-2026-042"_s, "numero");
    ASSERT_TRUE(test::waitForText(list, partial));
    test::click(orderCard(list, partial));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonCommandeDetailFor(u"bc-2026-042"_s)));
    detail = test::findByName<DetailsBonCommandePage>(&demo.app(), u"detailsBonCommandePage"_s);
    const QString reception = demo.storedText(u"receptions"_s, u"rec-05"_s, "numero");
    ASSERT_TRUE(test::waitForText(detail, reception));
    QPointer<ReceptionBcTile> tile;
    for (ReceptionBcTile* t : detail->findChildren<ReceptionBcTile*>()) {
        if (test::findByText(t, reception)) {
            tile = t;
        }
    }
    ASSERT_NE(tile, nullptr);
    test::click(test::findByName(tile, u"receptionBcEntete"_s));
    ASSERT_TRUE(test::waitForText(tile, u"BL-cave-coteaux-1812.pdf"_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::findByText(tile, u"+12,50 €"_s));
    demo.snapshotAtBothWidths(u"e2e_bons_commande_detail"_s);
}

}  // namespace
}  // namespace tavik::e2e

namespace tavik::e2e {
namespace {

// Created with a date and no sending option: the order is saved and said so, and the order made is
// shown, its page in the wizard's place; the list holds it.
TEST(BonsCommandeE2e, AnOrderWithoutASendingOptionIsCreatedAndSaidSo) {
    DemoApp demo;
    auto* list = ownersOrders(demo, demo.storedText(u"bons_commande"_s, u"bc-2026-046"_s, "numero"));
    ASSERT_NE(list, nullptr);
    const QString numero = nextNumero(demo);
    test::click(test::findByName(list, u"bonsCommandeAdd"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonCommandeCreate));
    QPointer wizard =
        test::findByName<CreateModifyBonCommandePage>(&demo.app(), u"createModifyBonCommandePage"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return cardOf(wizard, u"bcFournisseurCard"_s, u"Primeurs de Rungis"_s); }));
    test::click(cardOf(wizard, u"bcFournisseurCard"_s, u"Primeurs de Rungis"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName(wizard, u"bcWizardPrimaire"_s)->isVisible(); }));
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(test::waitForText(wizard, u"Alertes stock ajoutées automatiquement"_s));
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(test::waitForText(wizard, u"Récapitulatif"_s));
    test::click(test::findByName(wizard, u"bcLivraisonDate"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* modal = DemoApp::topModal(&demo.app());
        return modal && modal->findChild<QCalendarWidget*>();
    }));
    const QPointer<QWidget> modal = DemoApp::topModal(&demo.app());
    auto* calendar = modal->findChild<QCalendarWidget*>();
    calendar->setSelectedDate(calendar->selectedDate().addDays(3));
    ASSERT_TRUE(test::clickText(modal, u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* top = DemoApp::topModal(&demo.app());
        return top && top != modal && !top->findChild<QCalendarWidget*>();
    }));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] { return !DemoApp::topModal(&demo.app()); }));
    wizard = test::findByName<CreateModifyBonCommandePage>(&demo.app(), u"createModifyBonCommandePage"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* date = test::findByName(wizard, u"bcLivraisonDateTexte"_s);
        return date && test::shownText(date) != u"Non précisée"_s;
    }));
    EXPECT_EQ(test::shownText(test::findByName(wizard, u"bcWizardPrimaire"_s)), u"Créer"_s);
    test::click(test::findByName(wizard, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(demo.waitForToast(u"Succès"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/bons-commande/bc-"_s);
    })) << demo.location().toStdString();
    const QPointer detail =
        test::findByName<DetailsBonCommandePage>(&demo.app(), u"detailsBonCommandePage"_s);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitForText(detail, u"Bon n°"_s + numero));
    EXPECT_TRUE(test::waitForText(detail, u"Primeurs de Rungis"_s));
    EXPECT_EQ(test::findByName(&demo.app(), u"createModifyBonCommandePage"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_bons_commande_created_detail"_s);
    // The list holds it.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Bons de commande"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonsCommande)) << demo.location().toStdString();
    list = test::findByName<BonsCommandeListPage>(&demo.app(), u"bonsCommandeListPage"_s);
    EXPECT_TRUE(test::waitForText(list, numero));
}

// A draft modified from its page: once saved, its page shows again, reading what was saved.
TEST(BonsCommandeE2e, AModifiedDraftIsShownOnItsPageOnceSaved) {
    DemoApp demo;
    const QString numero = demo.storedText(u"bons_commande"_s, u"bc-2026-044"_s, "numero");
    auto* list = ownersOrders(demo, numero);
    ASSERT_NE(list, nullptr);
    test::click(orderCard(list, numero));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsBonCommandeDetailFor(u"bc-2026-044"_s)));
    ASSERT_TRUE(form_saves::reachBcModification(demo));
    ASSERT_TRUE(form_saves::tapWhenShown(demo, u"bcWizardPrimaire"_s));
    ASSERT_TRUE(demo.waitForToast(u"Succès"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location() == RouteNames::staffAchatsBonCommandeDetailFor(u"bc-2026-044"_s);
    })) << demo.location().toStdString();
    const QPointer detail =
        test::findByName<DetailsBonCommandePage>(&demo.app(), u"detailsBonCommandePage"_s);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(test::waitForText(detail, u"Bon n°"_s + numero));
    // Saved without a sending option: sent, as its page now says.
    EXPECT_TRUE(test::waitForText(detail, u"Envoyé"_s, test::TextMatch::Contains));
    EXPECT_EQ(test::findByName(&demo.app(), u"createModifyBonCommandePage"_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
