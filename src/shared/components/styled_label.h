#pragma once

// The plain-text labels of the floor screens, in a text style of the theme.

#include <QString>

class QLabel;
class QWidget;

namespace tavik {
struct AppTextStyle;
}

namespace tavik::exploitation {

enum class LabelWrap { none, words };

QLabel* exploitationLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                          const QString& name = {}, LabelWrap wrap = LabelWrap::none);

}  // namespace tavik::exploitation
