#pragma once

#include "theme/app_colors.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tavik {

// The dynamic property by which the application's sheet knows a kit text field's look (see
// appFieldLooks); the field in error also sets the property "error" to true.
inline constexpr char kFieldLookProperty[] = "kitField";

// A look of the kit's text fields: an outlined box filled with `background`, its border in the
// border colour (the error colour in error), 2 px in `focus` while focused. `focusKeepsText`: the
// focused padding gives up the pixel the border gains, so that the text does not move.
struct AppFieldLook {
    QString name;
    QColor AppColors::*background;  // none: transparent
    QColor AppColors::*focus;
    int radius;
    bool focusKeepsText = false;
    // The disabled field's fill; none keeps `background`.
    QColor AppColors::*disabledBackground = nullptr;
    // The room between the border and the text, in the sheet's order (top, right, bottom, left).
    QString linePadding = QStringLiteral("0 12px");
    QString multiPadding = QStringLiteral("8px 10px");
    // The same, a pixel less each side, for a look whose text stays still on focus.
    QString lineFocusPadding = QStringLiteral("0 11px");
    QString multiFocusPadding = QStringLiteral("7px 9px");
    int focusWidth = 2;
    // The disabled field's text; none: the tertiary text colour.
    QColor AppColors::*disabledText = nullptr;
    QColor AppColors::*selection = &AppColors::primaryOutline;
};

// "outlined" (the background colour, corners 12), "square" (the same, corners 4), "raised"
// (the raised surface, corners 12, the text kept still on focus, the muted surface when disabled)
// "card" (the card surface, corners 14, 14 px from the border to the text, kept still on focus),
// "muted" (the muted surface, corners 12, its 1 px border taking the primary colour on focus, its text
// kept when disabled, its selection in the soft accent), "framed" (no fill, corners 10, its 1 px
// border the same on focus) and "panel" (the muted surface, corners 12, 8 px around the text, its
// 1 px border the same on focus).
const QList<AppFieldLook>& appFieldLooks();

// The rules of every look, one-line and multi-line, keyed by the look property, for the
// application's sheet.
QString appFieldSheet(const AppColors& c);

}  // namespace tavik
