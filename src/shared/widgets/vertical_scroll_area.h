#pragma once

class QScrollArea;
class QWidget;

namespace tavik {

// A scroll area that scrolls its content up and down only, without a frame, the content as wide as
// the area: the plain scroller of a page's or a sheet's body. Its background stays the style's
// (transparentScrollArea gives one that shows its parent through).
QScrollArea* verticalScrollArea(QWidget* parent = nullptr);

}  // namespace tavik
