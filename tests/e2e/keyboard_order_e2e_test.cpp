// A table's order taken on the counter's register by the keyboard alone, as a screen-reader user
// works it: the sign-in, the operator's PIN, the table, a dish, its cooking and a supplement, the send to the
// kitchen, the order found again, paid by card, and the register locked; and a cook marking a
// dish ready on the kitchen's display with the keyboard alone.

#include "e2e/demo_app.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/pages/resume_table_page.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "router/route_names.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QString spokenName(QWidget* widget) {
    QAccessibleInterface* element = widget ? test::accessibleOf(widget) : nullptr;
    return element ? element->text(QAccessible::Name) : QString();
}

// A keyboard user in front of the window: Tab until the focus is on the control a screen reader
// names `name` (or whose name starts with it), keys on what has the focus, text typed there. As a
// person does, they look for the control first and tab once it shows: on a loaded machine the
// answer that builds it (a sheet's list, a page's actions) may come after the sheet or the page.
class Keyboard {
  public:
    explicit Keyboard(QWidget* window) : window_(window) {}

    // The control reached, or null after a full turn; `heard` keeps the names met on the way.
    QWidget* tabTo(const QString& name, bool startsWith = false, int most = 120) {
        return tabToSpoken(
            [&](const QString& spoken) { return startsWith ? spoken.startsWith(name) : spoken == name; },
            most);
    }
    QWidget* tabToSpoken(const std::function<bool(const QString&)>& wanted, int most = 120) {
        return tabToWidget([&](QWidget* w) { return wanted(spokenName(w)); }, most);
    }
    QWidget* tabToWidget(const std::function<bool(QWidget*)>& wanted, int most = 120) {
        heard_.clear();
        if (!test::waitForTabStop(window_, wanted)) {
            heard_ << u"(nothing of the kind shows)"_s;
        }
        return test::tabUntil(
            window_,
            [&](QWidget* focus) {
                heard_ << spokenName(focus) + u" #"_s + focus->objectName();
                return wanted(focus);
            },
            most);
    }
    QWidget* press(Qt::Key key) { return test::pressKeyOnFocus(window_, key); }
    void type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nowhere to type " << text.toStdString();
        QTest::keyClicks(focus, text);
    }
    // Once the key pressed opened a sheet and it has come in; once the sheet has gone.
    bool sheetShown() const {
        return test::waitUntil([&] { return DemoApp::topModal(window_) != nullptr; }) &&
               test::waitForAnimations(window_);
    }
    bool sheetGone() const {
        return test::waitUntil([&] { return DemoApp::topModal(window_) == nullptr; }, 10s);
    }
    QString heard() const { return heard_.join(u" | "_s); }
    QWidget* focus() const { return QApplication::focusWidget(); }

  private:
    QWidget* window_;
    QStringList heard_;
};

TEST(KeyboardOrderE2e, ATableOrderIsTakenSentPaidByCardAndTheRegisterLockedByTheKeyboardAlone) {
    DemoApp demo;
    QWidget* window = &demo.app();
    Keyboard keys(window);
    ASSERT_TRUE(demo.reach(RouteNames::auth));

    // The sign-in: the terminal's mode, its code and secret.
    ASSERT_NE(keys.tabTo(u"Mode"_s, true), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetShown());
    ASSERT_NE(keys.tabTo(u"Partagée"_s, false, 10), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Space);
    ASSERT_TRUE(keys.sheetGone());
    ASSERT_NE(keys.tabTo(u"Code terminal"_s, true), nullptr) << keys.heard().toStdString();
    keys.type(u"CAISSE-HALLES"_s);
    ASSERT_NE(keys.tabTo(u"Secret"_s), nullptr) << keys.heard().toStdString();
    keys.type(u"comptoir-halles-2026"_s);
    keys.press(Qt::Key_Return);

    // The operator's PIN, typed on the pad, which has the keyboard.
    ASSERT_TRUE(demo.reach(RouteNames::pin)) << demo.location().toStdString();
    ASSERT_NE(demo.pinSheet(), nullptr);
    keys.type(u"432100"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffPos)) << demo.location().toStdString();
    // The keyboard goes on from the till's first control, not from the window's sidebar.
    ASSERT_TRUE(test::waitUntil([&] { return spokenName(keys.focus()) == u"Commandes passées"_s; }))
        << spokenName(keys.focus()).toStdString();
    const QPointer till = qobject_cast<pos::PosPage*>(demo.app().currentPage());
    ASSERT_TRUE(till);
    ASSERT_TRUE(test::waitUntil(
        [&] { return till && till->catalogZone()->view() == pos::PosCatalogZone::View::products; }, 10s));

    // Table 9, from the cart's place button.
    ASSERT_NE(keys.tabTo(u"Comptoir n°1"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetShown());
    // The picker is named by its title and marks the place the cart is on, one of a set.
    EXPECT_NE(test::findAccessible(window, u"Tables et comptoirs"_s, QAccessible::Dialog), nullptr);
    QAccessibleInterface* counter = test::findAccessible(window, u"Comptoir n°1"_s, QAccessible::RadioButton);
    ASSERT_NE(counter, nullptr) << test::describeAccessibleTree(DemoApp::topModal(window)).toStdString();
    EXPECT_TRUE(counter->state().checked);
    EXPECT_TRUE(test::accessibilityFaultTexts(window).isEmpty())
        << test::accessibilityFaultTexts(window).join(u'\n').toStdString();
    ASSERT_NE(keys.tabTo(u"Table n°9"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetGone());
    ASSERT_TRUE(test::waitUntil([&] { return spokenName(keys.focus()) == u"Table n°9"_s; }))
        << "the keyboard back on the place button: " << spokenName(keys.focus()).toStdString();

    ASSERT_TRUE(test::waitUntil(
        [&] { return till && till->catalogZone()->view() == pos::PosCatalogZone::View::products; }, 10s));
    // The burger, from the dishes: the categories are one of a set the arrows move along.
    ASSERT_NE(keys.tabTo(u"Boissons"_s), nullptr) << keys.heard().toStdString();
    for (int i = 0; i < 4; ++i) {
        keys.press(Qt::Key_Right);
    }
    ASSERT_TRUE(test::waitUntil([&] { return spokenName(keys.focus()) == u"Plats"_s; }))
        << spokenName(keys.focus()).toStdString();
    keys.press(Qt::Key_Space);
    ASSERT_NE(keys.tabTo(u"Burger des Halles"_s, true), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetShown());
    // Its cooking, a choice of one, then the sheet's button.
    QWidget* cooking = keys.tabTo(u"Cuisson à point"_s);
    ASSERT_NE(cooking, nullptr) << keys.heard().toStdString();
    EXPECT_EQ(test::accessibleOf(cooking)->role(), QAccessible::RadioButton) << "a choice of one";
    keys.press(Qt::Key_Space);
    EXPECT_TRUE(test::waitUntil([&] { return test::accessibleOf(cooking)->state().checked; }));
    EXPECT_TRUE(test::accessibilityFaultTexts(window).isEmpty())
        << test::accessibilityFaultTexts(window).join(u'\n').toStdString();
    // A supplement, its count said with the stepper.
    QWidget* cheddar = keys.tabTo(u"Ajouter Cheddar affiné +1,50 €"_s);
    ASSERT_NE(cheddar, nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Space);
    EXPECT_TRUE(test::waitUntil([&] {
        return test::accessibleOf(cheddar)->text(QAccessible::Description) == u"Cheddar affiné +1,50 € : 1"_s;
    })) << test::accessibleOf(cheddar)->text(QAccessible::Description).toStdString();
    // A quick remark: the keyboard stays on its chip.
    QWidget* chip = keys.tabTo(u"Sans oignons"_s);
    ASSERT_NE(chip, nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Space);
    test::flushEvents();
    EXPECT_EQ(keys.focus(), chip) << spokenName(keys.focus()).toStdString();
    EXPECT_TRUE(test::accessibleOf(chip)->state().checked);
    ASSERT_NE(keys.tabTo(u"Ajouter"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetGone());
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(till->cartZone(), u"1 Burger des Halles"_s); }))
        << test::shownTexts(till->cartZone()).join(u" | "_s).toStdString();

    // To the kitchen.
    ASSERT_NE(keys.tabTo(u"Envoyer en préparation"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetShown());
    ASSERT_NE(keys.tabTo(u"Envoyer en préparation"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetGone());
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(till->cartZone(), u"Ajoutez des articles"_s); }));
    // The keyboard goes on from the till's first control: the orders passed, where the order is.
    ASSERT_TRUE(test::waitUntil([&] { return spokenName(keys.focus()) == u"Commandes passées"_s; }))
        << spokenName(keys.focus()).toStdString();

    // Back to the order, from the orders passed.
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(keys.sheetShown());
    ASSERT_NE(keys.tabToSpoken([](const QString& spoken) {
        return spoken.startsWith(u"Commande #"_s) && spoken.contains(u" • Table 9, Ouverte"_s);
    }),
              nullptr)
        << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    QPointer<exploitation::ResumeTablePage> summary;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (summary = qobject_cast<exploitation::ResumeTablePage*>(demo.app().currentPage())); },
        10s))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(summary, u"Burger des Halles"_s, test::TextMatch::Contains, 10s));
    // Its actions come with the table's state, which may come after the order's lines.
    ASSERT_TRUE(test::waitForText(summary, u"Encaisser"_s, test::TextMatch::Exact, 10s));

    // Its bill, paid whole by card.
    ASSERT_NE(keys.tabTo(u"Encaisser"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    QPointer<exploitation::MainStaffAdditionLargePage> bill;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            bill = qobject_cast<exploitation::MainStaffAdditionLargePage*>(demo.app().currentPage());
            return bill && bill->settlement() && test::findByText(bill, u"Burger des Halles"_s);
        },
        10s))
        << demo.location().toStdString();
    ASSERT_NE(keys.tabTo(u"Tout payer"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Space);
    ASSERT_NE(keys.tabTo(u"Carte"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Space);
    ASSERT_NE(keys.tabTo(u"Valider • 18,00 €"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(test::waitForText(window, u"Le paiement a été enregistré."_s, test::TextMatch::Exact, 10s));

    // The register locked: the PIN asked again, its pad with the keyboard.
    ASSERT_NE(keys.tabTo(u"Se déconnecter"_s), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(demo.reach(RouteNames::pin)) << demo.location().toStdString();
    ASSERT_NE(demo.pinSheet(), nullptr);
    EXPECT_EQ(keys.focus() ? keys.focus()->objectName() : QString(), u"pinDots"_s)
        << spokenName(keys.focus()).toStdString();
}

TEST(KeyboardOrderE2e, ACookMarksADishReadyOnTheKitchensDisplayByTheKeyboardAlone) {
    DemoApp demo({1280, 800});
    QWidget* window = &demo.app();
    Keyboard keys(window);
    ASSERT_TRUE(demo.unlockTerminal(u"CUISINE-HALLES"_s, u"Cuisine-Halles-2026!"_s, u"241190"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // To the kitchen's display from the sidebar: one Tab stop, the arrows down to its entry.
    QWidget* entry =
        keys.tabToWidget([](QWidget* w) { return qobject_cast<shell::StaffSidebarEntry*>(w) != nullptr; });
    ASSERT_NE(entry, nullptr) << keys.heard().toStdString();
    for (int i = 0; i < 40 && spokenName(keys.focus()) != u"Préparation"_s; ++i) {
        keys.press(Qt::Key_Down);
    }
    ASSERT_EQ(spokenName(keys.focus()), u"Préparation"_s);
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(demo.reach(RouteNames::staffKdsPreparation)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(window, u"Crème brûlée"_s, test::TextMatch::Exact, 15s));
    // The seed's crème brûlées still to prepare, as the display shows them.
    const auto shown = [&] {
        int count = 0;
        for (QWidget* box : window->findChildren<QWidget*>(u"kdsLineBox"_s)) {
            count += box->isVisible() && spokenName(box).startsWith(u"Crème brûlée"_s) ? 1 : 0;
        }
        return count;
    };
    const int before = shown();
    ASSERT_GT(before, 0);

    QWidget* line = keys.tabTo(u"Crème brûlée"_s, true);
    ASSERT_NE(line, nullptr) << keys.heard().toStdString();
    EXPECT_EQ(test::accessibleOf(line)->role(), QAccessible::CheckBox);
    keys.press(Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return test::accessibleOf(keys.focus())->state().checked; }))
        << "the line the keyboard is on says it is selected";
    ASSERT_NE(keys.tabTo(u"Prêt à servir"_s, true), nullptr) << keys.heard().toStdString();
    keys.press(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return shown() == before - 1; }, 10s))
        << "the dish marked ready leaves the kitchen's display";
}

}  // namespace
}  // namespace tavik::e2e
