/*
 * Writes the style sheet rules for square icon buttons, with selectors that match the dynamic
 * property holding the tone's name. The selectors take their tone names from
 * squareButtonToneName(), so a widget's property must hold exactly that text.
 */
#include "theme/app_square_button_rules.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik {

using namespace Qt::StringLiterals;

QString squareButtonToneName(SquareButtonTone tone) {
    switch (tone) {
        case SquareButtonTone::plain:
            return u"plain"_s;
        case SquareButtonTone::outlined:
            return u"outlined"_s;
        case SquareButtonTone::danger:
            break;
    }
    // danger leaves the switch to end here, which also gives every path a return value.
    return u"danger"_s;
}

QString appSquareButtonSheet(const AppColors& c) {
    const QString any = u"QPushButton[%1]"_s.arg(QLatin1String(kSquareButtonProperty));
    const auto tone = [](SquareButtonTone t) {
        // For plain this gives QPushButton[kitSquare="plain"].
        return u"QPushButton[%1=\"%2\"]"_s.arg(QLatin1String(kSquareButtonProperty), squareButtonToneName(t));
    };
    const QString plain = tone(SquareButtonTone::plain);
    const QString outlined = tone(SquareButtonTone::outlined);
    // The first arg() call below fills %1 to %4 with selectors, the second %5 to %14 with colours
    // in order. Rules of equal weight are settled by order, so the danger caption's white must
    // follow the shared colour, and pressed must follow hover.
    const QString danger = tone(SquareButtonTone::danger);
    // A key's caption in the large title face and the primary text (white on the danger fill),
    // faded when disabled.
    return u"%1 { min-height: 0px; padding: 0px; border-radius: " TAVIK_SHEET_RADIUS(chip) "; color: %12; "
           "font-size: 16px; font-weight: 600; }\n"
           "%1:disabled { color: %13; }\n"
           "%2 { background: transparent; border: none; }\n"
           "%3 { background: %5; border: 1px solid %6; }\n"
           "%2:hover, %3:hover { background: %7; }\n"
           "%2:pressed, %3:pressed { background: %8; }\n"
           "%4 { background: %9; border: none; color: %14; }\n"
           "%4:hover { background: %10; }\n"
           "%4:pressed { background: %11; }\n"_s.arg(any, plain, outlined, danger)
        .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.primaryWash),
             sheetColor(c.primaryContainer), sheetColor(c.danger), sheetColor(lerpColor(c.danger, c.white, 0.08)),
             sheetColor(lerpColor(c.danger, c.white, 0.14)), sheetColor(c.textPrimary),
             sheetColor(c.textTertiary), sheetColor(c.white));
}

}  // namespace tavik
