/*
 * Defines how each payment and service mode looks, and draws the badges from that. A look's
 * colours are used in two places: tableModeBadgeRules writes fill and border into the style sheet,
 * and newTableModeBadge paints icon and text with the foreground. The `tone` text links the two,
 * so a badge gets its background only if the sheet in force includes these rules.
 */
#include "features/staff/etablissement/tables_comptoirs/widgets/table_mode_badge.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

std::optional<TableModeLook> paymentModeLook(PaymentMode mode, const QWidget* context) {
    const AppColors& c = colors(context);
    switch (mode) {
        case PaymentMode::payBeforeOrder:
            return TableModeLook{KitIcon::creditCard, c.primary,           c.primaryWash,
                                 c.primaryBorder,     u"Avant commande"_s, u"payBefore"_s};
        case PaymentMode::payAtEnd:
            return TableModeLook{
                KitIcon::clock, c.infoBlue,   withOpacity(c.infoBlue, 0.1), withOpacity(c.infoBlue, 0.6),
                u"À la fin"_s,  u"payAtEnd"_s};
        // An unknown mode leaves the switch and returns no look, so callers must test the result
        // before using it.
        case PaymentMode::unknown:
            break;
    }
    return std::nullopt;
}

TableModeLook serviceModeLook(bool tableService, const QWidget* context) {
    const AppColors& c = colors(context);
    if (tableService) {
        return {KitIcon::serviceBell, c.tableServiceInk, c.tableServiceTint,
                c.tableServiceBorder, u"À table"_s,      u"tableService"_s};
    }
    return {KitIcon::arrowsLeftRight, c.selfServiceInk,  c.selfServiceTint,
            c.selfServiceBorder,      u"Self-service"_s, u"selfService"_s};
}

QString tableModeBadgeRules(const QWidget* context) {
    QString rules;
    // The two payment looks are dereferenced without a test, which holds because both modes return
    // a look above. Adding a mode here that returns none would be undefined behaviour.
    for (const TableModeLook& look : {*paymentModeLook(PaymentMode::payBeforeOrder, context),
                                      *paymentModeLook(PaymentMode::payAtEnd, context),
                                      serviceModeLook(true, context), serviceModeLook(false, context)}) {
        rules +=
            u"#tableModeBadge[tone=\"%1\"] { background: %2; border: 1px solid %3; "
            u"border-radius: " TAVIK_SHEET_RADIUS(field) "; }\n"_s.arg(look.tone, sheetColor(look.fill),
                                                                       sheetColor(look.border));
    }
    return rules;
}

QFrame* newTableModeBadge(const TableModeLook& look, int iconSize, const QString& label, QWidget* parent) {
    auto* badge = new QFrame(parent);
    badge->setObjectName(u"tableModeBadge"_s);
    // The sheet's [tone="..."] selector reads this property when the badge is styled, so it is set
    // at creation; changing it later would need the style to be applied again.
    badge->setProperty("tone", look.tone);
    // Maximum makes the content's width the upper limit, so a wide row does not stretch the pill.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(space::s8, space::s4, space::s10, space::s4);
    row->setSpacing(space::s6);
    auto* icon = new QLabel(badge);
    icon->setPixmap(kitIconPixmap(look.icon, iconSize, look.foreground));
    row->addWidget(icon);
    auto* text = new QLabel(label.isEmpty() ? look.label : label, badge);
    text->setObjectName(u"tableModeBadgeLabel"_s);
    textStyles(badge).labelMedium.weight(700).withColor(look.foreground).applyTo(text);
    row->addWidget(text);
    return badge;
}

}  // namespace tavik::etablissement
