#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <stdexcept>

#include "core/utils/json.h"

namespace tavik {

// One data series of a bar or line chart, as read from the chart data map. A series is never
// changed in place: resolving its colour makes a new one.
struct ChartSeriesData {
    std::optional<QString> name;
    std::optional<QColor> color;  // none until the palette resolves it
    int index = 0;                // position in the map's "series" list, from 0
    QList<double> values;

    // The value at a category position, 0 when the series has fewer values.
    double valueAt(qsizetype position) const {
        return position >= 0 && position < values.size() ? values[position] : 0.0;
    }
    ChartSeriesData withColor(const QColor& resolved) const;

    bool operator==(const ChartSeriesData&) const = default;
};

// What a bar or line chart draws: at least one series, and the category labels when the map had
// "labels".
struct ChartParsed {
    QList<ChartSeriesData> series;
    std::optional<QStringList> labels;

    // The number of categories: the number of values of the first series.
    qsizetype groupCount() const { return series.isEmpty() ? 0 : series.first().values.size(); }

    bool operator==(const ChartParsed&) const = default;
};

// A chart data map that cannot be read; its text says why.
class ChartDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the chart data map: {"labels": [...], "series": [{"name", "color", "values"}, ...]}.
// "series" absent or null reads as an empty list; "labels" absent or null as no labels, and each
// label in its text form (null as the empty text). Each series must be a map with a "values" list;
// a value that is a number is taken as it is, any other value in its text form read as a decimal
// number (anything unreadable, "NaN" and "Infinity" included, counts as 0). "color" follows
// parseChartColor. Gives nothing when no series was read; throws ChartDataError for a map of the
// wrong shape.
std::optional<ChartParsed> parseChartData(JsonView data);

// parseChartData for a view: a map of the wrong shape writes one debug line,
// "[<chartName>] Parse error: <reason>", and gives nothing, as an empty map does.
std::optional<ChartParsed> readChartData(JsonView data, QStringView chartName);

}  // namespace tavik
