/*
 * Checks the shape of a chart data map and copies it into plain series and labels. parseChartData
 * tests the outer map and passes each series entry to readSeries; the first wrong part throws
 * through fail, so a partly read chart is never returned. readChartData turns that exception into
 * a log line and an empty result. Single values are treated leniently, but one unreadable colour
 * rejects the whole map.
 */
#include "shared/charts/chart_data.h"

#include <QDebug>

#include "core/printing/ticket_values.h"
#include "core/utils/decimal_text.h"
#include "platform/async/logging.h"
#include "shared/charts/chart_colors.h"

namespace tavik {

namespace {

[[noreturn]] void fail(const QString& reason) {
    throw ChartDataError(reason.toStdString());
}

// An unreadable entry still yields a value, so those after it keep their category positions.
double readValue(JsonView value) {
    if (value.isNumber()) {
        return value.toDouble();
    }
    // Numeric texts count; everything else (null, words, "NaN") counts as 0.
    return parseDecimalText(ticketText(value).trimmed()).value_or(0.0);
}

ChartSeriesData readSeries(JsonView element, int index) {
    if (!element.isObject()) {
        fail(
            QStringLiteral("series[%1] is %2, not a map").arg(index).arg(JsonView::typeName(element.type())));
    }
    const JsonView values = element["values"];
    // Unlike "color" and "name", "values" is required: a series without it is an error.
    if (!values.isArray()) {
        fail(QStringLiteral("series[%1].values is %2, not a list")
                 .arg(index)
                 .arg(JsonView::typeName(values.type())));
    }
    ChartSeriesData series;
    series.index = index;
    series.values.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        series.values.append(readValue(values.at(i)));
    }
    // An absent colour stays empty for the palette to fill. One that is present but unreadable,
    // such as "red", fails instead of falling back to the palette.
    if (const JsonView color = element["color"]; !color.isAbsent()) {
        const QString text = ticketText(color);
        series.color = parseChartColor(text);
        if (!series.color) {
            fail(QStringLiteral("series[%1].color \"%2\" is not a hexadecimal colour").arg(index).arg(text));
        }
    }
    if (const JsonView name = element["name"]; !name.isAbsent()) {
        series.name = ticketText(name);
    }
    return series;
}

}  // namespace

// QList shares its data until one side changes it, so the copy does not duplicate the values.
ChartSeriesData ChartSeriesData::withColor(const QColor& resolved) const {
    ChartSeriesData copy = *this;
    copy.color = resolved;
    return copy;
}

std::optional<ChartParsed> parseChartData(JsonView data) {
    if (!data.isObject()) {
        fail(QStringLiteral("the chart data is %1, not a map").arg(JsonView::typeName(data.type())));
    }
    const JsonView series = data["series"];
    if (!series.isAbsent() && !series.isArray()) {
        fail(QStringLiteral("series is %1, not a list").arg(JsonView::typeName(series.type())));
    }
    ChartParsed parsed;
    // Labels are read before the series, so labels of the wrong shape throw even when the series
    // list is empty.
    if (const JsonView labels = data["labels"]; !labels.isAbsent()) {
        if (!labels.isArray()) {
            fail(QStringLiteral("labels is %1, not a list").arg(JsonView::typeName(labels.type())));
        }
        // The number of labels is not compared with the number of values; code that looks up a
        // label by group must check the bounds itself.
        QStringList texts;
        texts.reserve(labels.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            texts.append(ticketText(labels.at(i)));
        }
        parsed.labels = std::move(texts);
    }
    for (qsizetype i = 0; i < series.size(); ++i) {
        parsed.series.append(readSeries(series.at(i), int(i)));
    }
    // A series with an empty "values" list still counts as read, so a returned chart can have a
    // group count of 0.
    if (parsed.series.isEmpty()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<ChartParsed> readChartData(JsonView data, QStringView chartName) {
    try {
        // Only ChartDataError is caught here; any other exception passes on to the caller.
        return parseChartData(data);
    } catch (const ChartDataError& e) {
        qCDebug(lcTavik).noquote()
            << QStringLiteral("[%1] Parse error: %2").arg(chartName, QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

}  // namespace tavik
