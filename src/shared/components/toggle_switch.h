#pragma once

// An on/off switch: a rounded track with a knob, the track in the primary colour when on.

#include <QAbstractButton>

namespace tavik {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavik
