/*
 * A checkable button whose selected state is set by its owner through setSelected, not by the
 * click itself. Qt's checked flag is kept equal to selected_, and each change of selection
 * rebuilds the style sheet.
 */
#include "features/staff/reservations/widgets/reservation_choice_chip.h"

#include "theme/context_extensions.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;

ReservationChoiceChip::ReservationChoiceChip(const QString& text, Shape shape, QWidget* parent)
    : QPushButton(text, parent), shape_(shape) {
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    if (shape_ == Shape::square) {
        setFixedSize(48, 48);
    } else {
        setMinimumHeight(44);
    }
    textStyles(this).labelLarge.applyTo(this);
    // A click flips the checked flag, and this puts it back at once; the second toggled signal
    // finds the flag already equal and stops there.
    connect(this, &QPushButton::toggled, this, [this](bool) { setChecked(selected_); });
    restyle();
}

void ReservationChoiceChip::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    // selected_ must change before setChecked, or the toggled handler would undo the new state.
    selected_ = selected;
    setChecked(selected);
    restyle();
}

void ReservationChoiceChip::restyle() {
    const AppColors& c = colors(this);
    // 22px is half the 44 minimum height, which gives round ends.
    const QString radius = shape_ == Shape::square ? u"14px"_s : u"22px"_s;
    const QString padding = shape_ == Shape::square ? u"0px"_s : u"0px 16px"_s;
    const QColor fill = selected_ ? c.primary : c.neutralFill;
    const QColor border = selected_ ? c.primary : c.border;
    const QColor text = selected_ ? c.onPrimary : c.textPrimary;
    setStyleSheet(
        u"QPushButton { background: %1; border: 1px solid %2; "
        u"border-radius: %3; color: %4; "
        u"padding: %5; } QPushButton:disabled { color: %6; }"_s.arg(
            fill.name(), border.name(), radius, text.name(), padding, c.textTertiary.name()));
}

}  // namespace tavik::reservations
