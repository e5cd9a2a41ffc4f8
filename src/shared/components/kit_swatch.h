#pragma once

#include <QColor>
#include <QWidget>

namespace tavik {

// A small patch of one colour with rounded corners, `side` pixels square: a legend's key, a
// status's dot. Its colour may come from data; it paints itself, with no style sheet of its own.
class KitSwatch : public QWidget {
  public:
    KitSwatch(const QColor& color, int side, int radius, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    int radius_;
};

}  // namespace tavik
