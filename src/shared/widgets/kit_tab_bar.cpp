#include "shared/widgets/kit_tab_bar.h"

#include "shared/widgets/wheel_scroll_policy.h"

namespace tavik {

KitTabBar::KitTabBar(QWidget* parent) : QTabBar(parent) {
    WheelScrollPolicy::apply(this);
}

}  // namespace tavik
