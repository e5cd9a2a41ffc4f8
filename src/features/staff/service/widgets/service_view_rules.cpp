#include "features/staff/service/widgets/service_view_rules.h"

#include "theme/app_colors.h"

namespace tavik::service {

QString serviceInboxViewRules(const AppColors& c) {
    return QStringLiteral(
               "QPushButton#serviceOngletButton { background: %1; color: %2; border: 1px solid %3; "
               "border-radius: 14px; padding: 0 14px; font-weight: 500; }\n"
               "QPushButton#serviceOngletButton[selected=\"true\"] { background: %4; color: %5; "
               "border: 1px solid %6; font-weight: 700; }\n"
               "#serviceInboxCard { background: %1; border: 1px solid %3; border-radius: 16px; }\n"
               "#serviceInboxPill { background: %7; border-radius: 10px; }\n"
               "QLabel#serviceInboxTile { border-radius: 10px; }\n"
               "QLabel#serviceInboxTile[tone=\"error\"] { background: %8; }\n"
               "QLabel#serviceInboxTile[tone=\"warning\"] { background: %9; }\n")
               .arg(c.card.name(QColor::HexArgb), c.textPrimary.name(), c.border.name(),
                    c.primaryWash.name(QColor::HexArgb), c.accentStrong.name(), c.accent.name(),
                    c.surfaceMuted.name(QColor::HexArgb), c.errorSurface.name(QColor::HexArgb),
                    c.warningSurface.name(QColor::HexArgb)) +
           QStringLiteral(
               "QLabel#serviceInboxTile[tone=\"success\"] { background: %1; }\n"
               "QPushButton#serviceInboxPrimary { background: %2; color: %3; border: none; border-radius: "
               "10px; "
               "padding: 8px 12px; font-weight: 700; }\n"
               "QPushButton#serviceInboxRefuse { background: %4; color: %5; border: 1px solid %6; "
               "border-radius: 10px; padding: 8px 12px; font-weight: 700; }\n"
               // Busy, it is disabled in the colours of the enabled button.
               "QPushButton#service-demande-encaisser, QPushButton#service-demande-encaisser:disabled { "
               "background: %7; color: %8; border: none; border-radius: 10px; font-weight: 700; }\n")
               .arg(c.successSurface.name(QColor::HexArgb), c.accent.name(), c.onAccent.name(),
                    c.errorSurface.name(QColor::HexArgb), c.errorText.name(), c.errorBorder.name(),
                    c.textPrimary.name(), c.background.name());
}

QString serviceDispatchViewRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceModePill { background: %1; border: 1px solid %2; border-radius: 18px; }\n"
               "QPushButton#serviceSectionFold { background: %3; border: 1px solid %2; border-radius: 10px; "
               "}\n")
        .arg(c.surfaceMuted.name(QColor::HexArgb), c.border.name(), c.card.name(QColor::HexArgb));
}

QString serviceTableFilterPanelRules(const AppColors& c) {
    return QStringLiteral(
               "#serviceTableFilterPanel { background: %1; border: 1px solid %2; border-radius: 14px; }\n"
               "QScrollArea#serviceTableFilterScroll, QScrollArea#serviceTableFilterScroll > QWidget > "
               "QWidget "
               "{ background: transparent; }\n"
               "#serviceTableFilterPanel QPushButton[selected=\"false\"] { text-align: left; background: %3; "
               "color: %4; border: 1px solid %2; border-radius: 10px; padding: 7px 10px; font-weight: 500; "
               "}\n"
               "#serviceTableFilterPanel QPushButton[selected=\"true\"] { text-align: left; background: %5; "
               "color: %6; border: 1px solid %7; border-radius: 10px; padding: 7px 10px; font-weight: 700; "
               "}\n")
        .arg(c.popover.name(QColor::HexArgb), c.border.name(), c.surface.name(QColor::HexArgb),
             c.textPrimary.name(), c.primaryWash.name(QColor::HexArgb), c.accentStrong.name(),
             c.accent.name());
}

}  // namespace tavik::service
