/*
 * Builds a QPushButton from the standard kit style, overriding only what the look sets. The style
 * is applied before the icon, whose colour follows the same choice as the text.
 */
#include "features/staff/reservations/widgets/reservation_buttons.h"

#include "theme/context_extensions.h"

#include <QPushButton>

namespace tavik::reservations {

QPushButton* reservationButton(const QString& text, const ReservationButtonLook& look, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = look.minimumHeight;
    style.padding = QMargins(14, 0, 14, 0);
    style.fullWidth = look.fullWidth;
    const AppColors& c = colors(parent);
    // With no look colour, only the icon needs one picked here; text and border stay as the
    // standard style has them.
    QColor iconColor = look.kind == ButtonKind::filled ? c.onPrimary : c.textPrimary;
    if (look.color) {
        if (look.kind == ButtonKind::filled) {
            style.background = *look.color;
            style.foreground = c.onPrimary;
        } else {
            style.foreground = *look.color;
            iconColor = *look.color;
            // A text button given a colour gets no border; an outlined one gets the same colour at
            // 40% opacity.
            if (look.kind == ButtonKind::outlined) {
                style.border = withOpacity(*look.color, 0.40);
            }
        }
    }
    style.applyTo(button, look.kind);
    if (look.icon) {
        button->setIcon(kitIconForButton(*look.icon, 18, iconColor, c.textTertiary));
        button->setIconSize(QSize(18, 18));
    }
    return button;
}

}  // namespace tavik::reservations
