#pragma once

class QCheckBox;
class QWidget;

namespace tavik {

// Makes `label` act as the text of `box`: a click on it ticks or unticks the box (while the box is
// enabled). For a check box whose text is a separate label, so that it can wrap.
void toggleOnLabelClick(QCheckBox* box, QWidget* label);

}  // namespace tavik
