#pragma once

// Opens a menu under the control that asked for it, kept inside that control's window: a menu that
// would run past the window's right edge is aligned on the control's right edge instead, and one
// that would run past its bottom opens above the control.

class QMenu;
class QWidget;

namespace tavik {

void popupMenuUnder(QMenu* menu, QWidget* anchor);

}  // namespace tavik
