#include "shared/components/kit_label.h"

namespace tavik {

WrapLabel* kitLabel(const QString& text, const AppTextStyle& style, QWidget* parent, LabelWrap wrap) {
    auto* label = new WrapLabel(text, parent);
    label->setWordWrap(wrap == LabelWrap::wrap);
    style.applyTo(label);
    return label;
}

}  // namespace tavik
