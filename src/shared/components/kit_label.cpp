/*
 * Builds styled labels through one base function that sets wrapping and style; the other two call
 * it, then add their own settings.
 */
#include "shared/components/kit_label.h"

namespace tavik {

WrapLabel* kitLabel(const QString& text, const AppTextStyle& style, QWidget* parent, LabelWrap wrap) {
    auto* label = new WrapLabel(text, parent);
    label->setWordWrap(wrap == LabelWrap::wrap);
    style.applyTo(label);
    return label;
}

WrapLabel* kitLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                    const QString& objectName, LabelWrap wrap) {
    WrapLabel* label = kitLabel(text, style, parent, wrap);
    label->setObjectName(objectName);
    return label;
}

WrapLabel* kitPlainLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                         const QString& objectName) {
    WrapLabel* label = kitLabel(text, style, parent);
    // Without this, Qt's default automatic detection could render text containing markup as rich
    // text; here the tags show literally.
    label->setTextFormat(Qt::PlainText);
    // An empty name leaves the label's object name untouched.
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}

}  // namespace tavik
