#pragma once

// The buttons of the reservation sheets: the kit's standard look, at least 44 high, with an icon
// and an optional colour (a danger fill, a warning text).

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"

#include <QColor>

#include <optional>

class QPushButton;
class QWidget;

namespace tavik::reservations {

struct ReservationButtonLook {
    ButtonKind kind = ButtonKind::outlined;
    std::optional<KitIcon> icon{};
    // Filled: the fill (white text); outlined and text: the text, icon and border.
    std::optional<QColor> color{};
    bool fullWidth = false;
    int minimumHeight = 44;
};

QPushButton* reservationButton(const QString& text, const ReservationButtonLook& look, QWidget* parent);

}  // namespace tavik::reservations
