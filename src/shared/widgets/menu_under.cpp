/*
 * Works in global coordinates from the menu's size hint: tries below the anchor, corrects x, then
 * y, and opens the menu without blocking.
 */
#include "shared/widgets/menu_under.h"

#include <QMenu>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace tavik {

namespace {

constexpr int kWindowMargin = 8;

}  // namespace

void popupMenuUnder(QMenu* menu, QWidget* anchor) {
    const QSize size = menu->sizeHint();
    const QWidget* window = anchor->window();
    const QRect inside = QRect(window->mapToGlobal(QPoint(0, 0)), window->size())
                             .adjusted(kWindowMargin, kWindowMargin, -kWindowMargin, -kWindowMargin);
    const QPoint top = anchor->mapToGlobal(QPoint(0, 0));
    QPoint at(top.x(), top.y() + anchor->height());
    // With the inner right edge at 991, a 200 px menu under an 80 px anchor at x 900 would reach
    // 1100, so it moves to 780.
    if (at.x() + size.width() > inside.right()) {
        at.setX(std::max(inside.left(), top.x() + anchor->width() - size.width()));
    }
    // Flips when the whole menu fits above; otherwise it stays below, even past the bottom margin.
    if (at.y() + size.height() > inside.bottom() && top.y() - size.height() >= inside.top()) {
        at.setY(top.y() - size.height());
    }
    menu->popup(at);
}

}  // namespace tavik
