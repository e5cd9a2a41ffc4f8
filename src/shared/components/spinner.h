#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tavik {

// An indeterminate circular progress indicator: an arc turning around, drawn in one colour with
// round ends. It turns only while shown.
class Spinner : public QWidget {
    Q_OBJECT
  public:
    explicit Spinner(int diameter = 18, qreal strokeWidth = 2.0, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setDiameter(int diameter);
    bool isSpinning() const;

    QSize sizeHint() const override { return {diameter_, diameter_}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int diameter_;
    qreal strokeWidth_;
    QColor color_;
    QVariantAnimation* turn_;
};

}  // namespace tavik
