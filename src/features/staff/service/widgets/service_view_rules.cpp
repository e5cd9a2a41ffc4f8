#include "features/staff/service/widgets/service_view_rules.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik::service {

QString serviceInboxViewRules(const AppColors& c) {
    return QStringLiteral(
               "QPushButton#serviceOngletButton { background: %1; color: %2; border: 1px solid %3; "
               "border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 0 14px; font-weight: 500; }\n"
               "QPushButton#serviceOngletButton[selected=\"true\"] { background: %4; color: %5; "
               "border: 1px solid %6; font-weight: 700; }\n"
               "#serviceInboxCard { background: %1; border: 1px solid %3; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"
               "#serviceInboxPill { background: %7; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
               "QLabel#serviceInboxTile { border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
               "QLabel#serviceInboxTile[tone=\"error\"] { background: %8; }\n"
               "QLabel#serviceInboxTile[tone=\"warning\"] { background: %9; }\n")
               .arg(sheetColor(c.card), sheetColor(c.textPrimary), sheetColor(c.border),
                    sheetColor(c.primaryWash), sheetColor(c.accentStrong), sheetColor(c.accent),
                    sheetColor(c.surfaceMuted), sheetColor(c.errorSurface), sheetColor(c.warningSurface)) +
           QStringLiteral(
               "QLabel#serviceInboxTile[tone=\"success\"] { background: %1; }\n"
               "QPushButton#serviceInboxPrimary { background: %2; color: %3; border: none; border-radius: "
               TAVIK_SHEET_RADIUS(chip) "; "
               "padding: 8px 12px; font-weight: 700; }\n"
               "QPushButton#serviceInboxRefuse { background: %4; color: %5; border: 1px solid %6; "
               "border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 8px 12px; font-weight: 700; }\n"
               // Busy, it is disabled in the colours of the enabled button.
               "QPushButton#service-demande-encaisser, QPushButton#service-demande-encaisser:disabled { "
               "background: %7; color: %8; border: none; border-radius: " TAVIK_SHEET_RADIUS(chip) "; font-weight: 700; }\n")
               .arg(sheetColor(c.successSurface), sheetColor(c.accent), sheetColor(c.onAccent),
                    sheetColor(c.errorSurface), sheetColor(c.errorText),
                    sheetColor(withAlpha(c.errorBorder, 255)), sheetColor(c.textPrimary),
                    sheetColor(c.background));
}

QString serviceDispatchViewRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceModePill { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(panel) "; }\n"
               "QPushButton#serviceSectionFold { background: %3; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(chip) "; "
               "}\n")
        .arg(sheetColor(c.surfaceMuted), sheetColor(c.border), sheetColor(c.card));
}

QString serviceTableFilterPanelRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceTableFilterPanel { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QScrollArea#serviceTableFilterScroll, QScrollArea#serviceTableFilterScroll > QWidget > "
               "QWidget "
               "{ background: transparent; }\n"
               "#serviceTableFilterPanel QPushButton[selected=\"false\"] { text-align: left; background: %3; "
               "color: %4; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 7px 10px; font-weight: 500; "
               "}\n"
               "#serviceTableFilterPanel QPushButton[selected=\"true\"] { text-align: left; background: %5; "
               "color: %6; border: 1px solid %7; border-radius: " TAVIK_SHEET_RADIUS(chip) "; padding: 7px 10px; font-weight: 700; "
               "}\n")
        .arg(sheetColor(c.popover), sheetColor(c.border), sheetColor(c.surface), sheetColor(c.textPrimary),
             sheetColor(c.primaryWash), sheetColor(c.accentStrong), sheetColor(c.accent));
}

}  // namespace tavik::service
