#pragma once

#include <QObject>

class QVariantAnimation;

namespace tavik {

// Drives a side panel's width between its retracted (60 px) and expanded (270 px) sizes in
// 250 ms, ease-out cubic both ways. The drive value runs from 0 (retracted) to 1 (expanded); an
// animation starts from wherever the value stands.
class SidebarWidthAnimation : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRetractedWidth = 60;
    static constexpr int kExpandedWidth = 270;
    static constexpr int kDurationMs = 250;

    explicit SidebarWidthAnimation(QObject* parent = nullptr);

    // Sets the width without animating.
    void jumpTo(bool expanded);
    // Runs towards the expanded or the retracted width.
    void animateTo(bool expanded);
    void stop();
    bool isRunning() const;

    double value() const { return value_; }
    // The width at the current value, in logical pixels.
    double width() const;

  Q_SIGNALS:
    void widthChanged(double width);

  private:
    void setValue(double value);

    QVariantAnimation* animation_;
    double value_ = 1.0;
};

}  // namespace tavik
