#pragma once

#include <Qt>

class QScrollArea;
class QWidget;

namespace tavik {

// A scroll area without a frame whose content is resized to it, its bars shown as needed: the
// scroller of a page's, a sheet's or a strip's content.
QScrollArea* framelessScrollArea(QWidget* parent = nullptr);

// The same, scrolling up and down only (the content as wide as the area): the plain scroller of a
// page's or a sheet's body. Its background stays the style's (transparentScrollArea gives one that
// shows its parent through).
QScrollArea* verticalScrollArea(QWidget* parent = nullptr);

// The scroller of a guest's page or sheet: frameless, its content resized to it, its viewport
// showing the page behind it, and following a finger (enableTouchScrolling). Vertical, it scrolls
// up and down only; horizontal (a row of chips), its bars stay as the caller sets them.
QScrollArea* touchScrollArea(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

}  // namespace tavik
