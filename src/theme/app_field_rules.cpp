#include "theme/app_field_rules.h"

#include "theme/app_colors.h"

namespace tavik {

namespace {

using namespace Qt::StringLiterals;

QString sheetColor(const QColor& color) {
    return color.name(QColor::HexArgb);
}

}  // namespace

const QList<AppFieldLook>& appFieldLooks() {
    static const QList<AppFieldLook> looks{
        {u"outlined"_s, &AppColors::background, &AppColors::accent, 12},
        {u"square"_s, &AppColors::background, &AppColors::accent, 4},
        {u"raised"_s, &AppColors::surfaceRaised, &AppColors::primary, 12, true, &AppColors::surfaceMuted},
    };
    return looks;
}

QString appFieldSheet(const AppColors& c) {
    QString sheet;
    for (const AppFieldLook& look : appFieldLooks()) {
        const QString line = u"QLineEdit[%1=\"%2\"]"_s.arg(QLatin1String(kFieldLookProperty), look.name);
        const QString multi =
            u"QPlainTextEdit[%1=\"%2\"]"_s.arg(QLatin1String(kFieldLookProperty), look.name);
        // A rule for both kinds of edit, in the state `suffix` names.
        const auto both = [&](const QString& suffix, const QString& body) {
            sheet += u"%1%3, %2%3 { %4 }\n"_s.arg(line, multi, suffix, body);
        };
        both({},
             u"background: %1; color: %2; border: 1px solid %3; border-radius: %4px; "
             "selection-background-color: %5;"_s
                 .arg(sheetColor(c.*look.background), sheetColor(c.textPrimary), sheetColor(c.border))
                 .arg(look.radius)
                 .arg(sheetColor(c.primaryOutline)));
        sheet += u"%1 { padding: 0 12px; }\n%2 { padding: 8px 10px; }\n"_s.arg(line, multi);
        both(u":focus"_s, u"border: 2px solid %1;"_s.arg(sheetColor(c.*look.focus)));
        if (look.focusKeepsText) {
            sheet += u"%1:focus { padding: 0 11px; }\n%2:focus { padding: 7px 9px; }\n"_s.arg(line, multi);
        }
        both(u"[error=\"true\"]"_s, u"border: 1px solid %1;"_s.arg(sheetColor(c.error)));
        both(u"[error=\"true\"]:focus"_s, u"border: 2px solid %1;"_s.arg(sheetColor(c.error)));
        both(u":disabled"_s, look.disabledBackground
                                 ? u"color: %1; background: %2;"_s.arg(sheetColor(c.textTertiary),
                                                                       sheetColor(c.*look.disabledBackground))
                                 : u"color: %1;"_s.arg(sheetColor(c.textTertiary)));
    }
    return sheet;
}

}  // namespace tavik
