/*
 * Declares chart types parameterised by a tag that is never stored: it supplies the names for text
 * and hash, and makes line and bar charts separate types that cannot be mixed up.
 * DashboardTimeseries gathers a period, its granularity and three such charts. The member bodies
 * are compiled in one source file, and the extern template lines keep other files from
 * instantiating them again.
 */
#pragma once

// The dashboard's time series over a period: revenue and average basket as lines, takings by
// payment type as bars. Line and bar data share one shape; only their names differ.

#include "core/utils/json.h"
#include "features/staff/dashboard/models/dashboard_period.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavik::dashboard {

// Used as a template argument only. A further kind needs both names, its own aliases, an extern
// declaration with its instantiation, and its qHash overloads.
struct DashboardLineChartKind {
    static constexpr const char* series = "DashboardLineChartSeries";
    static constexpr const char* data = "DashboardLineChartData";
};
struct DashboardBarChartKind {
    static constexpr const char* series = "DashboardBarChartSeries";
    static constexpr const char* data = "DashboardBarChartData";
};

template <class Kind>
struct DashboardChartSeriesOf {
    QString name;
    QString color;  // "#RRGGBB"
    QList<double> values;

    static DashboardChartSeriesOf fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    // Compares within one kind. The doubles are compared exactly, so a series holding a NaN is not
    // even equal to itself.
    bool operator==(const DashboardChartSeriesOf&) const = default;
};

template <class Kind>
struct DashboardChartDataOf {
    using Series = DashboardChartSeriesOf<Kind>;

    // The reference lives only as long as the chart data, so it must not be kept from a temporary.
    const QStringList& labels() const { return labels_; }
    const QList<Series>& series() const { return series_; }

    // Needed because the constructor below suppresses the implicit one; without it a
    // DashboardTimeseries could not be default-constructed.
    DashboardChartDataOf() = default;
    // Takes both lists by value and moves them in. Their sizes are not compared, so code that
    // indexes values by label position has to check the lengths itself.
    DashboardChartDataOf(QStringList labels, QList<Series> series)
        : labels_(std::move(labels)), series_(std::move(series)) {}

    static DashboardChartDataOf fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardChartDataOf&) const = default;

  private:
    QStringList labels_;
    QList<Series> series_;
};

using DashboardLineChartSeries = DashboardChartSeriesOf<DashboardLineChartKind>;
using DashboardBarChartSeries = DashboardChartSeriesOf<DashboardBarChartKind>;
using DashboardLineChartData = DashboardChartDataOf<DashboardLineChartKind>;
using DashboardBarChartData = DashboardChartDataOf<DashboardBarChartKind>;

// Each line needs its counterpart in the source file, otherwise uses of that kind's members fail
// at link time.
extern template struct DashboardChartSeriesOf<DashboardLineChartKind>;
extern template struct DashboardChartSeriesOf<DashboardBarChartKind>;
extern template struct DashboardChartDataOf<DashboardLineChartKind>;
extern template struct DashboardChartDataOf<DashboardBarChartKind>;

struct DashboardTimeseries {
    DashboardPeriodInfo period;
    QString granularity;
    bool granularityWasAuto = false;
    DashboardLineChartData seriesCaTtc;
    DashboardLineChartData seriesPanierMoyen;
    DashboardBarChartData seriesPaymentMix;

    static DashboardTimeseries fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const DashboardTimeseries&) const = default;
};

size_t qHash(const DashboardLineChartSeries& value, size_t seed = 0);
size_t qHash(const DashboardBarChartSeries& value, size_t seed = 0);
size_t qHash(const DashboardLineChartData& value, size_t seed = 0);
size_t qHash(const DashboardBarChartData& value, size_t seed = 0);
size_t qHash(const DashboardTimeseries& value, size_t seed = 0);

}  // namespace tavik::dashboard
