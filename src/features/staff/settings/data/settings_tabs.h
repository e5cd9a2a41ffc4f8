#pragma once

// The catalogue of the settings tabs, grouped as the rail shows them, and where a location falls.

#include <QList>
#include <QString>

namespace tavik::settings {

struct SettingsTabDef {
    QString route;
    QString label;
    // The symbol's name ("storefront", "wallet"...), drawn by the screens.
    QString icon;
    QString description;

    bool operator==(const SettingsTabDef&) const = default;
};

struct SettingsGroupDef {
    QString title;
    QList<SettingsTabDef> tabs;

    bool operator==(const SettingsGroupDef&) const = default;
};

// The three groups, in order.
const QList<SettingsGroupDef>& kSettingsGroups();
// Every tab of the three groups, in group order then tab order (11 tabs).
const QList<SettingsTabDef>& kSettingsFlatTabs();

// A location matches a tab when it is the tab's route or starts with it followed by "/".
bool settingsLocationMatches(const QString& location, const QString& route);

struct SettingsActiveTab {
    SettingsGroupDef group;
    SettingsTabDef tab;
};
// The first group and tab of the whole catalogue that the location matches; the first group and
// its first tab when none does.
SettingsActiveTab resolveActiveSettingsTab(const QString& location);

}  // namespace tavik::settings
