// The bistro's owner opens "Paramètres" on the demo and changes a phone number, a behaviour switch
// and the deposits' VAT rate; each tab of the establishment is shown at both widths. A waiter who
// asks for the settings lands on their own account.

#include "e2e/demo_app.h"
#include "features/staff/settings/settings_shell_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kSettingsBistrot = u"resto-bistrot-halles"_s;

class SettingsE2e : public ::testing::Test {
  protected:
    DemoApp demo;

    void go(const QString& path) { launch(&demo.app(), demo.app().appRouter().router().go(path)); }
    // The page on screen (one built for the other width may wait for its deletion).
    QWidget* page(const QString& name) {
        for (QWidget* found : demo.app().findChildren<QWidget*>(name)) {
            if (found->isVisibleTo(&demo.app())) {
                return found;
            }
        }
        return nullptr;
    }
    // The page's form, once its record has loaded.
    QWidget* form(const QString& name) {
        QWidget* shown = nullptr;
        EXPECT_TRUE(test::waitUntil(
            [&] {
                shown = page(name) ? test::findByName<QWidget>(page(name), name + u"Scroll"_s) : nullptr;
                return shown && shown->isVisibleTo(page(name));
            },
            10s))
            << name.toStdString();
        return shown;
    }
    void saveFrom(const QString& name) {
        const QPointer bar = test::findByName<DirtyBar>(page(name), name + u"DirtyBar"_s);
        ASSERT_TRUE(bar && test::waitUntil([&] { return bar->isVisibleTo(page(name)); }));
        ASSERT_TRUE(bar) << "bar went while the events ran";
        test::click(bar->saveButton());
    }
    QJsonObject bistrot() {
        return demo.backend().store().find(u"restos"_s, kSettingsBistrot).value_or(QJsonObject());
    }
    QJsonObject fiscal() {
        return demo.backend()
            .store()
            .firstWhere(u"parametres_fiscaux"_s, u"id_resto"_s, kSettingsBistrot)
            .value_or(QJsonObject());
    }
};

TEST_F(SettingsE2e, TheOwnerSavesAPhoneASwitchAndTheDepositRate) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    go(RouteNames::staffParametres);
    ASSERT_TRUE(demo.reach(RouteNames::staffParametresInformations)) << demo.location().toStdString();
    ASSERT_TRUE(form(u"settingsInformationsPage"_s));
    ASSERT_TRUE(
        test::waitForText(page(u"settingsInformationsPage"_s), u"Lundi"_s, test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"e2e_settings_informations"_s);

    form(u"settingsInformationsPage"_s);
    test::replaceText(test::findByName<QLineEdit>(page(u"settingsInformationsPage"_s), u"info_telephone"_s),
                      u"01 42 36 00 00"_s);
    saveFrom(u"settingsInformationsPage"_s);
    ASSERT_TRUE(demo.waitForToast(u"Enregistré"_s));
    EXPECT_EQ(bistrot().value("telephone"_L1).toString(), u"01 42 36 00 00"_s);

    go(RouteNames::staffParametresPreferences);
    ASSERT_TRUE(form(u"settingsPreferencesPage"_s));
    auto* sms = test::findByName<QAbstractButton>(page(u"settingsPreferencesPage"_s),
                                                  u"pref_is_notify_client_by_sms_enabled"_s);
    ASSERT_TRUE(sms);
    test::click(sms);
    demo.snapshotAtBothWidths(u"e2e_settings_preferences"_s);
    saveFrom(u"settingsPreferencesPage"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return bistrot().value("is_notify_client_by_sms_enabled"_L1).toBool(); }, 10s));

    go(RouteNames::staffParametresLegalFiscal);
    ASSERT_TRUE(form(u"settingsLegalFiscalPage"_s));
    QWidget* twenty = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            twenty = test::findByName<QWidget>(page(u"settingsLegalFiscalPage"_s), u"taux_20"_s);
            return twenty && twenty->isVisibleTo(page(u"settingsLegalFiscalPage"_s));
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_settings_legal_fiscal"_s);
    twenty = test::findByName<QWidget>(page(u"settingsLegalFiscalPage"_s), u"taux_20"_s);
    test::click(twenty);
    ASSERT_TRUE(demo.waitForToast(u"Taux enregistré"_s));
    EXPECT_EQ(fiscal().value("taux_tva_par_defaut"_L1).toDouble(), 20.0);

    go(RouteNames::staffParametresVirements);
    ASSERT_TRUE(demo.reach(RouteNames::staffParametresVirements));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* field = test::findByName<QLineEdit>(&demo.app(), u"virementsPlafond"_s);
            return field && field->isVisibleTo(&demo.app()) && field->text() == u"5000"_s;
        },
        10s));
    demo.snapshotAtBothWidths(u"e2e_settings_virements"_s);

    // The frame: its rail lists the tabs, and its title bar names the area.
    const QPointer shell = qobject_cast<settings::SettingsShellPage*>(page(u"SettingsShellPage"_s));
    ASSERT_TRUE(shell);
    EXPECT_TRUE(test::waitForText(shell, u"Paramètres"_s));
    EXPECT_TRUE(test::waitForText(shell, u"Virements fournisseurs"_s));
}

// On a phone the tabs are a bar that scrolls: its arrows are a finger wide, the tab tapped after
// scrolling is the one underlined with the bar staying where it was scrolled to, and the arrow
// keys on the bar show the tab they underline.
TEST_F(SettingsE2e, OnAPhoneTheTabUnderlinedIsThePageShown) {
    demo.resizeWindow({390, 844});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    go(RouteNames::staffParametresLegalFiscal);
    ASSERT_TRUE(form(u"settingsLegalFiscalPage"_s));
    const QPointer bar = test::findByName<QTabBar>(page(u"SettingsShellPage"_s), u"settingsTabBar"_s);
    ASSERT_TRUE(bar);
    QList<QToolButton*> arrows;
    for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        if (arrow->isVisible()) {
            arrows << arrow;
        }
    }
    ASSERT_EQ(arrows.size(), 2) << "the bar scrolls at this width";
    for (QToolButton* arrow : arrows) {
        EXPECT_GE(arrow->width(), 32);
    }
    int preferences = -1;
    for (int i = 0; i < bar->count(); ++i) {
        preferences = bar->tabText(i) == u"Préférences" ? i : preferences;
    }
    ASSERT_GE(preferences, 0);
    // The arrow towards the end, until the tab shows whole.
    QToolButton* forward = arrows[0]->x() > arrows[1]->x() ? arrows[0] : arrows[1];
    const auto shownWhole = [&] {
        const QRect visible(QPoint(0, 0), QSize(std::min(arrows[0]->x(), arrows[1]->x()), bar->height()));
        return visible.contains(bar->tabRect(preferences));
    };
    for (int i = 0; i < 8 && !shownWhole(); ++i) {
        test::click(forward);
    }
    ASSERT_TRUE(shownWhole());
    test::tapAt(bar->window(), bar->mapTo(bar->window(), bar->tabRect(preferences).center()));
    ASSERT_TRUE(demo.reach(RouteNames::staffParametresPreferences)) << demo.location().toStdString();
    ASSERT_TRUE(form(u"settingsPreferencesPage"_s));
    test::runEventsFor(200ms);
    EXPECT_EQ(bar->currentIndex(), preferences);
    EXPECT_TRUE(shownWhole()) << "the bar scrolled back";

    // By the keyboard: the arrow on the bar underlines the tab before and shows its page.
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Left);
    ASSERT_TRUE(demo.reach(RouteNames::staffParametresLegalFiscal)) << demo.location().toStdString();
    EXPECT_EQ(bar->currentIndex(), preferences - 1);
}

TEST_F(SettingsE2e, AWaiterAskingForTheSettingsLandsOnTheirAccount) {
    ASSERT_TRUE(demo.unlockTerminal(u"SALLE-HALLES"_s, u"salle-halles-2026"_s, u"135790"_s));
    go(RouteNames::staffParametres);
    EXPECT_TRUE(demo.reach(RouteNames::staffParametresMonCompte)) << demo.location().toStdString();
}

}  // namespace
}  // namespace tavik::e2e
