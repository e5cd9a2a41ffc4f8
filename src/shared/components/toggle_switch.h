#pragma once

// An on/off switch: a rounded track with a knob, the track in the primary colour when on.

#include <QAbstractButton>

class QPainter;

namespace tavik {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Paints the switch filling `area` of this widget, in its state: for a switch that is part of
    // a larger button (a label and the switch, one target).
    void paintSwitch(QPainter& painter, const QRect& area) const;
};

}  // namespace tavik
