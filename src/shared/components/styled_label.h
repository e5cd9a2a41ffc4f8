#pragma once

// A plain QLabel in a text style of the theme, named when a name is given: the floor screens' and
// the booking rules' labels, which keep Qt's own label and its size hints (kit_label's WrapLabel
// measures its lines itself).

#include <QString>

class QLabel;
class QWidget;

namespace tavik {

struct AppTextStyle;

enum class StyledLabelWrap { none, words };

QLabel* styledLabel(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& name = {},
                    StyledLabelWrap wrap = StyledLabelWrap::none);

}  // namespace tavik
