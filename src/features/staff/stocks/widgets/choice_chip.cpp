/*
 * Paints a chip from one flag. `selected_` is copied into the `selected` property, by which the
 * rules of `choiceChipRules`, placed in the holder's sheet, pick the outlined or the filled look.
 * A click does not change the flag here: the holder calls setSelected.
 */
#include "features/staff/stocks/widgets/choice_chip.h"

#include "shared/utils/style_property.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

#include <QStyle>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

QString choiceChipRules(const AppColors& c) {
    return u"tavik--stocks--ChoiceChip { background: %1; color: %2; border: 1px solid %3; border-radius: "
           u"17px; "
           "padding: 0 14px; }\n"
           "tavik--stocks--ChoiceChip:hover { border-color: %4; }\n"
           "tavik--stocks--ChoiceChip[selected=\"true\"] { background: %4; color: %5; border: 1px solid %4; }\n"_s
               .arg(sheetColor(c.surfaceRaised), sheetColor(c.textPrimary), sheetColor(c.chipBorder),
                    sheetColor(c.primary), sheetColor(c.onPrimary));
}

ChoiceChip::ChoiceChip(const QString& text, bool selected, QWidget* parent)
    : QPushButton(text, parent), selected_(selected) {
    setObjectName(u"choiceChip"_s);
    setCursor(Qt::PointingHandCursor);
    // Twice the 17px radius in the rules, so the ends are half circles at this height; change the
    // two together.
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
    // The holder's sheet paints the chip by this property.
    setStyleProperty(this, "selected", selected_);
}

}  // namespace tavik::stocks
