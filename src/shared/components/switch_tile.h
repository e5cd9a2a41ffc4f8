#pragma once

#include <QWidget>

#include <functional>

namespace tavik {

class ToggleSwitch;

// A title over a description, and a switch at the end; the whole row toggles it.
class SwitchTile : public QWidget {
    Q_OBJECT
  public:
    SwitchTile(const QString& title, const QString& description, QWidget* parent = nullptr);
    ToggleSwitch* toggle() const { return toggle_; }
    bool isOn() const;
    // Sets the position without reporting a change.
    void setOn(bool on);
    void onToggled(std::function<void(bool)> callback);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ToggleSwitch* toggle_;
    std::function<void(bool)> onToggled_;
};

}  // namespace tavik
