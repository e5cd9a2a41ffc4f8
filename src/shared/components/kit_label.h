#pragma once

// The kit's label of a text style: a label in the style's face and colour, wrapping its words
// unless asked for one line.

#include "shared/components/wrap_label.h"
#include "theme/app_text_styles.h"

namespace tavik {

enum class LabelWrap { wrap, oneLine };

WrapLabel* kitLabel(const QString& text, const AppTextStyle& style, QWidget* parent = nullptr,
                    LabelWrap wrap = LabelWrap::wrap);
// The same, named for the tests and the style sheet that look for it.
WrapLabel* kitLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                    const QString& objectName, LabelWrap wrap = LabelWrap::wrap);
// A wrapping label that shows its text as plain text, whatever the text holds (a name typed by a
// user, a server's message); named when `objectName` is given.
WrapLabel* kitPlainLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                         const QString& objectName = {});

}  // namespace tavik
