#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace tavik {

struct AppColors;

// The dynamic property by which the application's sheet knows a kit text field's look (see
// appFieldLooks); the field in error also sets the property "error" to true.
inline constexpr char kFieldLookProperty[] = "kitField";

// A look of the kit's text fields: an outlined box filled with `background`, its border in the
// border colour (the error colour in error), 2 px in `focus` while focused. `focusKeepsText`: the
// focused padding gives up the pixel the border gains, so that the text does not move.
struct AppFieldLook {
    QString name;
    QColor AppColors::*background;
    QColor AppColors::*focus;
    int radius;
    bool focusKeepsText = false;
    // The disabled field's fill; none keeps `background`.
    QColor AppColors::*disabledBackground = nullptr;
};

// "outlined" (the background colour, corners 12), "square" (the same, corners 4) and "raised"
// (the raised surface, corners 12, the text kept still on focus, the muted surface when disabled).
const QList<AppFieldLook>& appFieldLooks();

// The rules of every look, one-line and multi-line, keyed by the look property, for the
// application's sheet.
QString appFieldSheet(const AppColors& c);

}  // namespace tavik
