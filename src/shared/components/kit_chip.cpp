#include "shared/components/kit_chip.h"

#include "shared/utils/style_property.h"
#include "theme/app_button_rules.h"
#include "theme/context_extensions.h"

#include <QStyle>

namespace tavik {

using namespace Qt::StringLiterals;

KitChip::KitChip(const QString& text, Shape shape, QWidget* parent)
    : QPushButton(text, parent), shape_(shape) {
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    if (shape_ == Shape::square) {
        setFixedSize(kSquareSide, kSquareSide);
    } else if (shape_ == Shape::compactPill) {
        setFixedHeight(kCompactHeight);
    } else {
        setMinimumHeight(kHeight);
    }
    (shape_ == Shape::compactPill ? textStyles(this).labelMedium : textStyles(this).labelLarge).applyTo(this);
    connect(this, &QPushButton::toggled, this, [this](bool) { setChecked(selected_); });
    restyle();
}

void KitChip::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    setChecked(selected);
    restyle();
}

void KitChip::restyle() {
    // The application's sheet paints the chip by its shape and state.
    setProperty(kChipShapeProperty, shape_ == Shape::square        ? u"square"_s
                                    : shape_ == Shape::compactPill ? u"compact"_s
                                                                   : u"pill"_s);
    setProperty("selected", selected_);
    tavik::restyle(this);
}

}  // namespace tavik
