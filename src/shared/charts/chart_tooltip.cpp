#include "shared/charts/chart_tooltip.h"

#include <QStringList>

namespace tavik {

QString ChartTooltip::plainText() const {
    QStringList lines;
    if (!title.isEmpty()) {
        lines.append(title);
    }
    for (const ChartTooltipEntry& e : entries) {
        lines.append(QStringLiteral("● ") + e.name + QStringLiteral("  ") + e.value);
    }
    if (total) {
        lines.append(QStringLiteral("Total  ") + *total);
    }
    return lines.join(u'\n');
}

QString chartSeriesName(const std::optional<QString>& name, int position) {
    return name ? *name : QStringLiteral("Series %1").arg(position + 1);
}

}  // namespace tavik
