#pragma once

// A linear gauge of a stock against its threshold: a rounded track and its fill from the start.

#include <QColor>
#include <QWidget>

namespace tavik::stocks {

class StockGauge : public QWidget {
    Q_OBJECT
  public:
    // `ratio` is held between 0 and 1; as wide as its layout gives, `thickness` high.
    StockGauge(double ratio, QColor track, QColor fill, int thickness, QWidget* parent = nullptr);
    // Another stock shown in place.
    void setLook(double ratio, QColor track, QColor fill);
    double ratio() const { return ratio_; }
    QColor fillColor() const { return fill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double ratio_;
    QColor track_;
    QColor fill_;
};

}  // namespace tavik::stocks
