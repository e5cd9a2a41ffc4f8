#pragma once

class QAbstractButton;

namespace tavik {

// Gives a button a height of its own (a chip, a pill, a fold arrow) that the application's style
// sheet keeps. The sheet's "QPushButton { min-height: 40px }" is applied again each time the button
// is polished (shown, restyled, its theme switched), which raises a fixed height below 40 back to
// 40; the button set here takes its own height back after each of them.
void keepButtonHeight(QAbstractButton* button, int height);

}  // namespace tavik
