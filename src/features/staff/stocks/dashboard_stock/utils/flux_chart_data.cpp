#include "features/staff/stocks/dashboard_stock/utils/flux_chart_data.h"

#include "core/utils/money.h"

namespace tavik::stocks {

namespace {

const QString kSorties = QStringLiteral("Sorties");

QString digitsInThrees(const QString& whole) {
    const bool negative = whole.startsWith(QLatin1Char('-'));
    const QString digits = negative ? whole.mid(1) : whole;
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += QLatin1Char(' ');
        }
        grouped += digits.at(i);
    }
    return negative ? QStringLiteral("-") + grouped : grouped;
}

}  // namespace

QString sumSeries(const StockWeeklyConsumption& chart, bool sorties) {
    for (const StockChartSeries& series : chart.series) {
        if ((series.name == kSorties) != sorties) {
            continue;
        }
        double total = 0;
        for (double v : series.values) {
            total += v;
        }
        QString whole = toFixedHalfAwayFromZero(total, 0);
        if (whole == QStringLiteral("-0")) {
            whole = QStringLiteral("0");
        }
        return digitsInThrees(whole);
    }
    return QStringLiteral("0");
}

Json fluxChartData(const StockWeeklyConsumption& chart, const QString& entreesHex,
                   const QString& sortiesHex) {
    Json series = Json::array();
    for (const StockChartSeries& s : chart.series) {
        series.append(Json::object({
            {"name", s.name},
            {"color", s.name == kSorties ? sortiesHex : entreesHex},
            {"values", Json(s.values)},
        }));
    }
    return Json::object({{"labels", Json(QList<QString>(chart.labels))}, {"series", std::move(series)}});
}

}  // namespace tavik::stocks
