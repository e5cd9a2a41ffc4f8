#include "theme/app_field_rules.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

const QList<AppFieldLook>& appFieldLooks() {
    static const QList<AppFieldLook> looks{
        {u"outlined"_s, &AppColors::background, &AppColors::primary, radius::card},
        {u"square"_s, &AppColors::background, &AppColors::primary, radius::tag},
        {u"raised"_s, &AppColors::surfaceRaised, &AppColors::primary, radius::card, true,
         &AppColors::surfaceMuted},
        // The back office's forms: the line edit keeps 2 px before its text, the multi-line one
        // none, so that the lines of both start 16 px in.
        {u"card"_s, &AppColors::card, &AppColors::primary, radius::control, true, nullptr, u"0 13px"_s,
         u"11px 13px 11px 15px"_s, u"0 12px"_s, u"10px 12px 10px 14px"_s},
        // The guests' loyalty forms.
        {u"muted"_s, &AppColors::surfaceMuted, &AppColors::primary, radius::card, false, nullptr, u"0 12px"_s,
         u"8px 10px"_s, u"0 11px"_s, u"7px 9px"_s, 1, &AppColors::textPrimary, &AppColors::accentSoft},
        // The professional customers' consumer form: its frame alone, kept on focus.
        {u"framed"_s, nullptr, &AppColors::border, radius::chip, false, nullptr, u"0 10px"_s, u"8px 10px"_s,
         u"0 10px"_s, u"8px 10px"_s, 1, nullptr, &AppColors::accentSoft},
        // A text given to be read and copied (a notice, an export): its frame the same on focus.
        {u"panel"_s, &AppColors::surfaceMuted, &AppColors::border, radius::card, false, nullptr, u"0 8px"_s,
         u"8px"_s, u"0 8px"_s, u"8px"_s, 1},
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
                 .arg(look.background ? sheetColor(c.*look.background) : u"transparent"_s,
                      sheetColor(c.textPrimary), sheetColor(c.border))
                 .arg(look.radius)
                 .arg(sheetColor(c.*look.selection)));
        sheet += u"%1 { padding: %3; }\n%2 { padding: %4; }\n"_s.arg(line, multi, look.linePadding,
                                                                     look.multiPadding);
        both(u":focus"_s, u"border: %1px solid %2;"_s.arg(look.focusWidth).arg(sheetColor(c.*look.focus)));
        if (look.focusKeepsText) {
            sheet += u"%1:focus { padding: %3; }\n%2:focus { padding: %4; }\n"_s.arg(
                line, multi, look.lineFocusPadding, look.multiFocusPadding);
        }
        both(u"[error=\"true\"]"_s, u"border: 1px solid %1;"_s.arg(sheetColor(c.error)));
        both(u"[error=\"true\"]:focus"_s,
             u"border: %1px solid %2;"_s.arg(look.focusWidth).arg(sheetColor(c.error)));
        const QColor& disabledText = look.disabledText ? c.*look.disabledText : c.textTertiary;
        both(u":disabled"_s, look.disabledBackground
                                 ? u"color: %1; background: %2;"_s.arg(sheetColor(disabledText),
                                                                       sheetColor(c.*look.disabledBackground))
                                 : u"color: %1;"_s.arg(sheetColor(disabledText)));
    }
    return sheet;
}

}  // namespace tavik
