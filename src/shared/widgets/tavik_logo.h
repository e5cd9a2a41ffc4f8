#pragma once

#include <QColor>
#include <QWidget>

namespace tavik {

// The brand logo: a rounded terracotta mark holding a white T, then the word "Tavik" in the given
// colour, centred in a box of the given height (the mark takes a third of it, as a glyph in its
// line box).
class TavikLogo : public QWidget {
    Q_OBJECT
  public:
    explicit TavikLogo(int boxHeight, QColor color, QWidget* parent = nullptr);
    void setColor(QColor color);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int boxHeight_;
    QColor color_;
};

}  // namespace tavik
