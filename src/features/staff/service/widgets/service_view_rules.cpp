/*
 * Builds style rules as text, with colours taken from the given AppColors. Each function only
 * returns a string, so new colours show once the caller builds the text again and sets it. The
 * selectors match by object name, which the widgets must carry exactly.
 */
#include "features/staff/service/widgets/service_view_rules.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"

namespace tavik::service {

// The two literals are filled by separate arg calls, so %1 is c.card in the first and
// c.successSurface in the second.
QString serviceInboxViewRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceInboxCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; }\n"
               "#serviceInboxPill { background: %3; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
               "QLabel#serviceInboxTile { border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n"
               "QLabel#serviceInboxTile[tone=\"error\"] { background: %4; }\n"
               "QLabel#serviceInboxTile[tone=\"warning\"] { background: %5; }\n")
               .arg(sheetColor(c.card), sheetColor(c.border), sheetColor(c.surfaceMuted),
                    sheetColor(c.errorSurface), sheetColor(c.warningSurface)) +
           QStringLiteral("QLabel#serviceInboxTile[tone=\"success\"] { background: %1; }\n")
               .arg(sheetColor(c.successSurface));
}

QString serviceDispatchViewRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceModePill { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                   panel) "; }\n")
        .arg(sheetColor(c.surfaceMuted), sheetColor(c.border));
}

// The two child steps reach the scroll area's viewport and then its content; both must be
// transparent for the panel's own background to show.
QString serviceTableFilterPanelRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceTableFilterPanel { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n"
               "QScrollArea#serviceTableFilterScroll, QScrollArea#serviceTableFilterScroll > QWidget > "
               "QWidget "
               "{ background: transparent; }\n")
        .arg(sheetColor(c.popover), sheetColor(c.border));
}

}  // namespace tavik::service
