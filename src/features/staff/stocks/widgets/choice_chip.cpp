#include "features/staff/stocks/widgets/choice_chip.h"

#include "theme/context_extensions.h"

namespace tavik::stocks {

using namespace Qt::StringLiterals;

ChoiceChip::ChoiceChip(const QString& text, bool selected, QWidget* parent)
    : QPushButton(text, parent), selected_(selected) {
    setObjectName(u"choiceChip"_s);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(34);
    textStyles(this).labelLarge.applyTo(this);
    restyle();
}

void ChoiceChip::setSelected(bool selected) {
    if (selected_ != selected) {
        selected_ = selected;
        restyle();
    }
}

void ChoiceChip::restyle() {
    const AppColors& c = colors(this);
    const QColor fill = selected_ ? c.primary : c.surfaceRaised;
    const QColor text = selected_ ? c.onPrimary : c.textPrimary;
    const QColor border = selected_ ? c.primary : c.chipBorder;
    setStyleSheet(
        u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 17px; "
        u"padding: 0 14px; } QPushButton:hover { border-color: %4; }"_s.arg(
            fill.name(QColor::HexArgb), text.name(QColor::HexArgb), border.name(QColor::HexArgb),
            c.primary.name(QColor::HexArgb)));
}

}  // namespace tavik::stocks
