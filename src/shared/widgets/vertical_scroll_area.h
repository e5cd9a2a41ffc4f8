#pragma once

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

}  // namespace tavik
