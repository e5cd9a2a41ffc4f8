/*
 * Pairs the French label of a status with a theme colour in one pill, used by both the order row
 * and the detail dialog.
 */
#include "features/staff/click_and_collect/widgets/cc_status_badge.h"

#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"
#include "theme/context_extensions.h"

namespace tavik::click_and_collect {

QColor ccStatusColor(const QString& statutCc, const QWidget* context) {
    const AppColors& c = colors(context);
    if (statutCc == QLatin1String("EN_ATTENTE")) {
        return c.warning;
    }
    if (statutCc == QLatin1String("EN_PREPARATION")) {
        return c.info;
    }
    if (statutCc == QLatin1String("PRETE")) {
        return c.success;
    }
    // "RECUPEREE" has no branch of its own and lands here with the unknown codes. A status added
    // to ccStatusLabel alone would therefore be named but stay muted.
    return c.textSecondary;
}

KitPill* newCcStatusBadge(const QString& statutCc, QWidget* parent) {
    auto* pill = new KitPill(ccStatusLabel(statutCc), std::nullopt,
                             {.color = ccStatusColor(statutCc, parent),
                              .outlined = false,
                              .horizontalPadding = 8,
                              .verticalPadding = 3},
                             parent);
    pill->setObjectName(QStringLiteral("cc-status-badge"));
    return pill;
}

}  // namespace tavik::click_and_collect
