#pragma once

// A plain area that runs an action when a left click is released over it (no splash, no hover
// colour): rows, links and boxes that are clickable as a whole. Subclasses may paint.

#include <QWidget>

#include <functional>

namespace tavik {

class TapArea : public QWidget {
    Q_OBJECT
  public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The keyboard's ring; a subclass that paints draws its own.
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> onTap_;
};

}  // namespace tavik
