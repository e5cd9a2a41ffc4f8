#include "features/staff/stocks/details_stock_page/utils/details_stock_text.h"

#include "core/utils/number_format.h"

#include <cmath>

namespace tavik::stocks {

QString nombreOuTiret(std::optional<double> value) {
    return value ? formatNombreFr(*value) : QStringLiteral("—");
}

double consommationMoyenne(const StockWeeklyConsumption& consumption) {
    if (consumption.series.isEmpty() || consumption.series.first().values.isEmpty()) {
        return 0;
    }
    const QList<double>& values = consumption.series.first().values;
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    return std::round(sum / double(values.size()) * 100.0) / 100.0;
}

QString consommationMoyenneText(const StockWeeklyConsumption& consumption, const QString& unite) {
    return QStringLiteral("Moyenne : ") + formatNombreFr(consommationMoyenne(consumption), 2) + unite +
           QStringLiteral("/sem. • 7 dernières semaines");
}

}  // namespace tavik::stocks
