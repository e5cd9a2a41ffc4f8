#pragma once

// The texts the dashboard page builds from the server's figures: the live cards, the lists of the
// advanced statistics, the zone error messages and the chart maps handed to the kit's charts.

#include "core/utils/json.h"
#include "features/staff/dashboard/models/dashboard_period.h"
#include "features/staff/dashboard/models/dashboard_realtime.h"
#include "features/staff/dashboard/models/dashboard_timeseries.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::dashboard {

// The French message of a zone that could not load, by the failure's kind.
QString dashboardZoneErrorMessage(const std::exception_ptr& error);

struct RealtimeCardText {
    QString label;
    QString value;
    std::optional<QString> subtitle;
    std::optional<QString> linkLabel;
    bool operator==(const RealtimeCardText&) const = default;
};
// The four live cards, in order: orders, customer calls, main till, stock alerts.
QList<RealtimeCardText> realtimeCardTexts(const DashboardRealtime& realtime, const QDateTime& now);

// "12.5" or "40.0": the shortest decimal text with at least one decimal.
QString dashboardShareText(double pct);
// "1 vente", "0 vente", "2 ventes".
QString ventesText(qint64 quantity);
// First name, blank, initial of the last name, full stop: "Léa M.", " M.", " .".
QString topServerLabel(const DashboardTopServer& server);
// The filled part of a bar, held between 0 and 1.
double barFraction(double value, double reference);
// The largest value of the list, 1 when it is empty or that value is 0.
qint64 referenceCount(const QList<qint64>& counts);

// The lines under the top staff: none without tips; the reconciliation; and the explanation when
// the period's tips exceed the listed ones by more than 0,005 €.
QStringList tipsReconciliationLines(double listedTips, double periodTips);

// "Jour", "Semaine", "Mois", "Automatique"; an unknown value as its own text.
QString granularityLabel(const QString& granularity);
inline const QStringList kDashboardGranularities = {QStringLiteral("day"), QStringLiteral("week"),
                                                    QStringLiteral("month"), QStringLiteral("auto")};

// The chart map of the kit's charts: {"labels": [...], "series": [{"name", "color", "values"}]}.
Json lineChartToMap(const DashboardLineChartData& data);
Json barChartToMap(const DashboardBarChartData& data);
// The hourly card's map: hours as labels, the tickets then the turnover, in the two colours given.
Json hourlyChartMap(const QList<DashboardHourBucket>& buckets, const QString& ticketsColor,
                    const QString& revenueColor);

}  // namespace tavik::dashboard
