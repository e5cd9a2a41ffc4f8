#pragma once

// The kit's tab bar: a wheel turned over it scrolls the page behind, focused or not
// (WheelScrollPolicy); Qt's own bar changes its tab at every turn.

#include <QTabBar>

namespace tavik {

class KitTabBar : public QTabBar {
    Q_OBJECT
  public:
    explicit KitTabBar(QWidget* parent = nullptr);
};

}  // namespace tavik
