#pragma once

// Markdown of the help space (an assistant's answer, a help document) shown in a label at a reading
// line height of 1.55 times the font size.

#include "theme/app_text_styles.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tavik::help {

inline constexpr double kHelpMarkdownLineHeight = 1.55;

// The Markdown as HTML whose every block is spaced at the given line height (a factor of the
// font size), in the given font.
QString helpMarkdownHtml(const QString& markdown, const QFont& font, double lineHeight);

// A word-wrapping, selectable label of the Markdown in the style, left to right, its secondary
// elements in the muted colour.
QLabel* helpMarkdownLabel(const QString& markdown, const AppTextStyle& style, const QColor& muted,
                          QWidget* parent);

}  // namespace tavik::help
