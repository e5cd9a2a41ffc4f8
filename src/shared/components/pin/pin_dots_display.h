#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tavik {

// The row of dots that shows how many PIN digits were typed: filled dots in the primary colour,
// empty ones outlined. shake() moves the row sideways (0, 40, -40, 40, 0 over 400 ms) after a
// refused PIN; a shake already running starts over.
class PinDotsDisplay : public QWidget {
    Q_OBJECT
  public:
    explicit PinDotsDisplay(QWidget* parent = nullptr, int length = 6, qreal dotSize = 14,
                            qreal spacing = 18);

    void setFilledCount(int count);
    int filledCount() const { return filledCount_; }
    int length() const { return length_; }

    void shake();
    bool isShaking() const;
    // The row's current sideways offset in logical pixels.
    qreal offset() const { return offset_; }
    // The offset the shake gives at `progress` (0 to 1) of its run.
    static qreal shakeOffsetAt(qreal progress);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void updateAccessibleName();

    int length_;
    qreal dotSize_;
    qreal spacing_;
    int filledCount_ = 0;
    qreal offset_ = 0;
    QVariantAnimation* shake_;
};

}  // namespace tavik
