/*
 * Turns the server's health answer and its job entries into records and back. Both fromJson
 * methods wrap the JSON in a JsonReader; their instants go through parseServerInstant first, with
 * the reader's own date parsing as the fallback. toJson also feeds toString and qHash, so a field
 * left out there disappears from the text and the hash as well.
 */
#include "features/admin/models/admin_health.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <cmath>

namespace tavik::admin {

namespace {

QDateTime requiredInstant(const JsonReader& r, std::string_view key) {
    const std::optional<QDateTime> instant = parseServerInstant(r.string(key));
    if (!instant) {
        // Let the reader name the key: an unreadable text is refused like a wrong type.
        return r.dateTime(key);
    }
    return *instant;
}

std::optional<QDateTime> optionalInstant(const JsonReader& r, std::string_view key) {
    const std::optional<QString> text = r.optString(key);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<QDateTime> instant = parseServerInstant(*text);
    // A text that is present but unreadable goes to the reader instead of being dropped as if the
    // key were absent.
    return instant ? instant : r.optDateTime(key);
}

// Also accepts a plain QDateTime such as snapshotAt, through the implicit conversion to
// std::optional.
Json instantJson(const std::optional<QDateTime>& instant) {
    if (!instant) {
        return Json();
    }
    // Milliseconds are written even when they are zero: 08:15:30 comes out as 08:15:30.000.
    return Json(instant->toString(Qt::ISODateWithMs));
}

}  // namespace

std::optional<QDateTime> parseServerInstant(const QString& text) {
    QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!instant.isValid()) {
        // Tried only when the first format fails, so a text both formats accept is read by the
        // first.
        instant = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!instant.isValid()) {
        return std::nullopt;
    }
    return instant;
}

QString formatErrorRate(double fraction) {
    // Rounds in tenths of a percent: 0.012 gives 12.5 before the floor, then 12, shown as 1,2. The
    // tie 0.0125 gives 13 and shows 1,3. The 1e-9 lifts a tie whose binary product lands just
    // under the half, which the floor would otherwise round down.
    const double tenths = std::floor(fraction * 1000.0 + 0.5 + 1e-9);
    QString text = QString::number(tenths / 10.0, 'f', 1);
    // QString::number writes a point whatever the locale, so the French comma has to be put in by
    // hand.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" %");
}

AdminCron AdminCron::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .name = r.string("name"),
        .status = r.string("status"),
        .lastRunAt = optionalInstant(r, "last_run_at"),
        .nextRunAt = optionalInstant(r, "next_run_at"),
    };
}

Json AdminCron::toJson() const {
    return Json::object({
        {"name", name},
        {"status", status},
        {"last_run_at", instantJson(lastRunAt)},
        {"next_run_at", instantJson(nextRunAt)},
    });
}

QString AdminCron::toString() const {
    return recordText(u"AdminCron", toJson());
}

bool AdminCron::isOk() const {
    return status.toUpper() == QLatin1StringView("OK");
}

AdminHealthResponse AdminHealthResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .snapshotAt = requiredInstant(r, "snapshot_at"),
        .environment = r.string("environment"),
        .appVersion = r.string("app_version"),
        .ticketsSignes24h = r.integer("tickets_signes_24h"),
        .apiErrors24h = r.optInteger("api_errors_24h"),
        .apiErrorRate = r.optNumber("api_error_rate"),
        .errorsTracking = r.boolean("errors_tracking"),
        .chainesIntegres = r.integer("chaines_integres"),
        .chainesTotal = r.integer("chaines_total"),
        .crons = r.list("crons", AdminCron::fromJson),
    };
}

Json AdminHealthResponse::toJson() const {
    return Json::object({
        {"snapshot_at", instantJson(snapshotAt)},
        {"environment", environment},
        {"app_version", appVersion},
        {"tickets_signes_24h", ticketsSignes24h},
        {"api_errors_24h", apiErrors24h},
        {"api_error_rate", apiErrorRate},
        {"errors_tracking", errorsTracking},
        {"chaines_integres", chainesIntegres},
        {"chaines_total", chainesTotal},
        {"crons", crons},
    });
}

QString AdminHealthResponse::toString() const {
    // The two keys whose last part starts with a digit are given their field names explicitly.
    return recordText(u"AdminHealthResponse", toJson(),
                      {{"tickets_signes_24h", u"ticketsSignes24h"}, {"api_errors_24h", u"apiErrors24h"}});
}

size_t qHash(const AdminCron& value, size_t seed) {
    return recordHash(u"AdminCron", value.toJson(), seed);
}

size_t qHash(const AdminHealthResponse& value, size_t seed) {
    return recordHash(u"AdminHealthResponse", value.toJson(), seed);
}

}  // namespace tavik::admin
