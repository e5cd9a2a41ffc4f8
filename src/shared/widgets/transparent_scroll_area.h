#pragma once

class QScrollArea;
class QWidget;

namespace tavik {

// Makes `area` (a new one when null) a transparent vertical scroller of `body`, without a frame.
QScrollArea* transparentScrollArea(QWidget* body, QScrollArea* area = nullptr);

}  // namespace tavik
