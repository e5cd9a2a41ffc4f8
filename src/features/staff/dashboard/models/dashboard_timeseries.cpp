/*
 * Converts the chart records and the time series to and from JSON, and to text and hashes. Reading
 * goes down from the time series to its charts, their series and the lists of numbers; writing
 * follows the same nesting. The template bodies live here and are instantiated for the line and
 * bar kinds alone. Kind affects the text and the hash but not the JSON, which has the same shape
 * for both.
 */
#include "features/staff/dashboard/models/dashboard_timeseries.h"

#include "core/utils/json_reader.h"
#include "features/staff/dashboard/models/dashboard_record_text.h"

namespace tavik::dashboard {

template <class Kind>
DashboardChartSeriesOf<Kind> DashboardChartSeriesOf<Kind>::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct means reordering these too.
    return {.name = r.string("name"),
            .color = r.string("color"),
            .values = r.listOrEmpty("values", [](JsonView v) { return v.toDouble(); })};
}

template <class Kind>
Json DashboardChartSeriesOf<Kind>::toJson() const {
    Json list = Json::array();
    for (double v : values) {
        list.append(Json(v));
    }
    // The keys must match those fromJson reads, or a written series could not be read back. The
    // hash is taken from this JSON as well, so a member left out here would no longer influence
    // it.
    return Json::object({{"name", Json(name)}, {"color", Json(color)}, {"values", std::move(list)}});
}

template <class Kind>
QString DashboardChartSeriesOf<Kind>::toString() const {
    // A line series named "A" with colour "#FF0000" and values 1.5 and 2 gives
    // "DashboardLineChartSeries(name: A, color: #FF0000, values: [1.5, 2])".
    return DashboardRecordText(Kind::series)
        .field("name", name)
        .field("color", color)
        .field("values", values)
        .done();
}

template <class Kind>
DashboardChartDataOf<Kind> DashboardChartDataOf<Kind>::fromJson(JsonView json) {
    const JsonReader r(json);
    QStringList labels = r.stringListOrEmpty("labels");
    QList<Series> series = r.listOrEmpty("series", &Series::fromJson);
    // Built through the constructor because the members are private, which rules out the
    // designated initialisers used for a series.
    return DashboardChartDataOf(std::move(labels), std::move(series));
}

template <class Kind>
Json DashboardChartDataOf<Kind>::toJson() const {
    Json labels = Json::array();
    for (const QString& label : labels_) {
        labels.append(Json(label));
    }
    return Json::object({{"labels", std::move(labels)}, {"series", Json(series_)}});
}

template <class Kind>
QString DashboardChartDataOf<Kind>::toString() const {
    return DashboardRecordText(Kind::data).field("labels", labels_).field("series", series_).done();
}

// These must stay below the member definitions: an explicit instantiation emits only the members
// whose bodies are visible at that point. Each one answers an extern template declaration in the
// header.
template struct DashboardChartSeriesOf<DashboardLineChartKind>;
template struct DashboardChartSeriesOf<DashboardBarChartKind>;
template struct DashboardChartDataOf<DashboardLineChartKind>;
template struct DashboardChartDataOf<DashboardBarChartKind>;

DashboardTimeseries DashboardTimeseries::fromJson(JsonView json) {
    const JsonReader r(json);
    // The member's type, not the JSON, decides whether a chart is a line or a bar chart. Both
    // readers expect the same shape, but their results are distinct types, so using the wrong one
    // does not compile.
    return {.period = r.record("period", &DashboardPeriodInfo::fromJson),
            .granularity = r.string("granularity"),
            .granularityWasAuto = r.boolean("granularity_was_auto"),
            .seriesCaTtc = r.record("series_ca_ttc", &DashboardLineChartData::fromJson),
            .seriesPanierMoyen = r.record("series_panier_moyen", &DashboardLineChartData::fromJson),
            .seriesPaymentMix = r.record("series_payment_mix", &DashboardBarChartData::fromJson)};
}

Json DashboardTimeseries::toJson() const {
    return Json::object({{"period", period.toJson()},
                         {"granularity", Json(granularity)},
                         {"granularity_was_auto", Json(granularityWasAuto)},
                         {"series_ca_ttc", seriesCaTtc.toJson()},
                         {"series_panier_moyen", seriesPanierMoyen.toJson()},
                         {"series_payment_mix", seriesPaymentMix.toJson()}});
}

QString DashboardTimeseries::toString() const {
    // The names here are the C++ member names, not the JSON keys: granularityWasAuto in the text
    // is granularity_was_auto in toJson.
    return DashboardRecordText("DashboardTimeseries")
        .field("period", period)
        .field("granularity", granularity)
        .field("granularityWasAuto", granularityWasAuto)
        .field("seriesCaTtc", seriesCaTtc)
        .field("seriesPanierMoyen", seriesPanierMoyen)
        .field("seriesPaymentMix", seriesPaymentMix)
        .done();
}

// The record is written to JSON in full before it is hashed, so the cost grows with the number of
// points.
size_t qHash(const DashboardLineChartSeries& value, size_t seed) {
    return dashboardRecordHash(DashboardLineChartKind::series, value.toJson(), seed);
}
size_t qHash(const DashboardBarChartSeries& value, size_t seed) {
    return dashboardRecordHash(DashboardBarChartKind::series, value.toJson(), seed);
}
size_t qHash(const DashboardLineChartData& value, size_t seed) {
    return dashboardRecordHash(DashboardLineChartKind::data, value.toJson(), seed);
}
size_t qHash(const DashboardBarChartData& value, size_t seed) {
    return dashboardRecordHash(DashboardBarChartKind::data, value.toJson(), seed);
}
// The nested charts enter the hash through the JSON alone, so their own kind names play no part;
// only the outer name is mixed in.
size_t qHash(const DashboardTimeseries& value, size_t seed) {
    return dashboardRecordHash("DashboardTimeseries", value.toJson(), seed);
}

}  // namespace tavik::dashboard
