#pragma once

// An on/off switch: a rounded track with a knob, the track in the primary colour when on.

#include <QAbstractButton>

class QPainter;

namespace tavik {

struct AppColors;

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr QSize kSize{44, 26};

    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return kSize; }

    // Paints a switch filling `area`, on or off, enabled or not: for a row that paints its switch
    // itself rather than holding one.
    static void paintFace(QPainter& painter, const QRect& area, const AppColors& colors, bool on,
                          bool enabled);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A switch placed beside its label takes it as its name.
    void showEvent(QShowEvent* event) override;
    // Paints the switch filling `area` of this widget, in its state: for a switch that is part of
    // a larger button (a label and the switch, one target).
    void paintSwitch(QPainter& painter, const QRect& area) const;
};

}  // namespace tavik
