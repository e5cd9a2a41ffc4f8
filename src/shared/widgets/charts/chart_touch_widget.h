#pragma once

#include <QPointF>
#include <QWidget>

namespace tavik {

// What the bar and line charts share about the pointer: the category under it is highlighted
// while it hovers or drags, a plain tap keeps the highlight, and leaving the chart or ending a
// drag clears it. A theme change rebuilds what the chart draws.
class ChartTouchWidget : public QWidget {
    Q_OBJECT
  public:
    // The highlighted category, -1 for none.
    qsizetype touchedIndex() const { return touchedIndex_; }

  protected:
    explicit ChartTouchWidget(QWidget* parent);

    // The category at a point of the widget, -1 for none.
    virtual qsizetype indexAt(QPointF position) const = 0;
    // Called when the theme changed, before the repaint.
    virtual void themeChanged() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void setTouched(qsizetype index);

    qsizetype touchedIndex_ = -1;
    bool dragged_ = false;
};

}  // namespace tavik
