#pragma once

// Widgets built by the hundred that paint all they show themselves (a painted row, its round icon
// button) take nothing from the application's style sheet, yet Qt polishes each one against it as
// it shows: every rule of every sheet above it matched for the widget, its palette and font worked
// out for each state. Such a widget skips that polish from its event():
//     bool event(QEvent* e) override { return skipSheetPolish(this, e) || QWidget::event(e); }
// What it later asks of the style (a tooltip, a styled background) still reads the sheet's rules,
// and a change of the application's sheet polishes it as any widget.

class QEvent;
class QWidget;

namespace tavik {

// True when `event` was the widget's polish, done without the style.
bool skipSheetPolish(QWidget* widget, QEvent* event);

}  // namespace tavik
