#pragma once

// A setting turned on or off: its title, the line that explains it, and the switch at the right.

#include <QWidget>

namespace tavik {

class ToggleSwitch;

class SettingsSwitchRow : public QWidget {
    Q_OBJECT
  public:
    SettingsSwitchRow(const QString& title, const QString& line, QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return toggle_; }

  private:
    ToggleSwitch* toggle_;
};

}  // namespace tavik
