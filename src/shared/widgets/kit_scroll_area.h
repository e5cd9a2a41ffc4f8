#pragma once

#include <QScrollArea>

namespace tavik {

// The scroller of a page's body under a bar laid over its foot (a cart bar, a pay panel): without a
// frame, its content resized to it and as wide as it, its viewport showing the page behind it, and
// its foot reserve the band at the bottom that the content's end stops above, so that the last row
// scrolls clear of the bar while the bar's fade still lies over the list.
class KitScrollArea : public QScrollArea {
  public:
    explicit KitScrollArea(QWidget* parent = nullptr);

    // The band kept free at the bottom, in pixels (none below 0).
    void setFootReserve(int pixels);
    int footReserve() const { return footReserve_; }

  private:
    int footReserve_ = 0;
};

}  // namespace tavik
