#include "shared/components/auth_buttons.h"

#include "shared/components/kit_button.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/context_extensions.h"

namespace tavik {

KitButton* authPrimaryButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new KitButton(text, parent);
    button->setObjectName(objectName);
    TavikButtonStyle style = TavikButtonStyles::large();
    style.fullWidth = true;
    style.applyTo(button, ButtonKind::filled);
    button->setSpinnerStyle(20, colors(parent).white);
    return button;
}

QPushButton* authTextButton(const QString& text, const QString& objectName, const QColor& color,
                            QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.fullWidth = true;
    style.foreground = color;
    style.applyTo(button, ButtonKind::text);
    return button;
}

}  // namespace tavik
