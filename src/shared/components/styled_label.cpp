#include "features/staff/exploitation/widgets/exploitation_label.h"

#include "theme/app_text_styles.h"

#include <QLabel>

namespace tavik::exploitation {

QLabel* exploitationLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                          const QString& name, LabelWrap wrap) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap == LabelWrap::words);
    style.applyTo(label);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

}  // namespace tavik::exploitation
