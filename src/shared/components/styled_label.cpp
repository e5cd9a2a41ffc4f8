#include "shared/components/styled_label.h"

#include "theme/app_text_styles.h"

#include <QLabel>

namespace tavik {

QLabel* styledLabel(const QString& text, const AppTextStyle& style, QWidget* parent, const QString& name,
                    StyledLabelWrap wrap) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap == StyledLabelWrap::words);
    style.applyTo(label);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

}  // namespace tavik
