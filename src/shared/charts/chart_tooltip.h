#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// One line of a chart tooltip: a dot in the series colour, the series name, the value written out.
struct ChartTooltipEntry {
    QColor color;
    QString name;
    QString value;

    bool operator==(const ChartTooltipEntry&) const = default;
};

// The content of a chart tooltip: the category label, one entry per series, and the total of a
// stacked bar.
struct ChartTooltip {
    QString title;  // empty: no first line
    QList<ChartTooltipEntry> entries;
    std::optional<QString> total;

    // The text as read: the title, then "● name  value" per entry, then "Total  total", one per
    // line.
    QString plainText() const;

    bool operator==(const ChartTooltip&) const = default;
};

// A series' name in legends and tooltips: its own, or "Series " and its position from 1.
QString chartSeriesName(const std::optional<QString>& name, int position);

}  // namespace tavik
