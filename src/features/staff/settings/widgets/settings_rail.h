#pragma once

// The settings rail of wide screens: for each visible group its title, then one entry per visible
// tab (icon, label, description); the entry of the current location is filled, a tap opens its tab.

#include "features/staff/settings/data/settings_tabs.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::settings {

class SettingsRail : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsRail(std::function<void(const QString& route)> onTap, QWidget* parent = nullptr);

    // Builds the entries again when the groups change; marks the entry of `location`.
    void showTabs(const QList<SettingsGroupDef>& groups, const QString& location);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(const QString&)> onTap_;
    QList<SettingsGroupDef> groups_;
    QWidget* body_;
    QVBoxLayout* column_;
};

}  // namespace tavik::settings
