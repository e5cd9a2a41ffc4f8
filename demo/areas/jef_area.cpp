// The fiscal event journal: the restaurant's signed events, filtered and paged as the server does
// (newest first), the events of one object, and the export of the filtered journal as CSV or
// JSON. Reading needs "jef.read", exporting "jef.export"; the areas whose writes are fiscal events
// (a reversed entry) add them with `jef_journal::record`.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/jef_journal.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kJefEvents = u"jef_events"_s;

// The row as the client reads it: a seeded event placed before the demo's start, one the demo
// wrote at its own instant.
QJsonObject jefAnswer(DemoBackend& backend, QJsonObject row) {
    // The offset is taken out of this copy only, so the answer shows instants while the stored row
    // keeps its offset and is converted again at each read.
    const QString at = row.contains("minutes_ago"_L1)
                           ? area::isoMinutesBeforeStart(backend, row.take("minutes_ago"_L1))
                           : row.value("event_at"_L1).toString();
    row.insert(u"event_at"_s, at);
    row.insert(u"created_at"_s, at);
    return row;
}

// An instant of a query: ISO 8601 with its offset, the fraction cut to milliseconds (the client
// sends the inclusive end of a day as .999999).
QDateTime jefInstant(const QString& text) {
    QString iso = text;
    // For example, 2026-03-05T23:59:59.999999+01:00 becomes 2026-03-05T23:59:59.999+01:00. A
    // fraction of three digits or fewer, or none, is left as it is.
    iso.replace(QRegularExpression(u"(\\.\\d{3})\\d+"_s), u"\\1"_s);
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

// The restaurant's events, newest first, kept by the request's criteria.
QList<QJsonObject> jefFiltered(DemoBackend& backend, const DemoCall& call, const QString& restoId,
                               const QString& typeKey) {
    // The key is a parameter because the list calls this criterion "type" and the export calls it
    // "type_evenement".
    const QString type = call.query(typeKey);
    const QString niveau = call.query(u"niveau"_s);
    const QString idUser = call.query(u"id_user"_s);
    // A missing or unreadable date gives an invalid instant, which the filter below treats as no
    // bound on that side.
    const QDateTime debut = jefInstant(call.query(u"date_debut"_s));
    const QDateTime fin = jefInstant(call.query(u"date_fin"_s));
    QList<QJsonObject> kept;
    for (const QJsonObject& row : backend.store().where(kJefEvents, u"id_resto"_s, restoId)) {
        const QJsonObject event = jefAnswer(backend, row);
        const QDateTime at = QDateTime::fromString(event.value("event_at"_L1).toString(), Qt::ISODateWithMs);
        // An empty criterion lets every event through. Both bounds are inclusive: an event exactly
        // at `debut` or `fin` is kept.
        if ((!type.isEmpty() && event.value("type"_L1).toString() != type) ||
            (!niveau.isEmpty() && event.value("niveau"_L1).toString() != niveau) ||
            (!idUser.isEmpty() && event.value("id_user"_L1).toString() != idUser) ||
            (debut.isValid() && at < debut) || (fin.isValid() && at > fin)) {
            continue;
        }
        kept.append(event);
    }
    // The ISO texts are compared, not the instants, so this order follows time only while the
    // events share one offset and one precision. Events with equal texts keep the store's order.
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("event_at"_L1).toString() > b.value("event_at"_L1).toString();
    });
    return kept;
}

// Checks the restaurant first, then the permission. An empty result means the call may go on;
// otherwise the handler must return the answer it holds before reading the journal.
std::optional<local_http::HttpAnswer> refuseJef(DemoBackend& backend, const DemoCall& call,
                                                const QString& restoId, const QString& permission) {
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return refused;
    }
    return area::refuseWithout(backend, call, permission);
}

local_http::HttpAnswer jefParResto(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = refuseJef(backend, call, restoId, u"jef.read"_s)) {
        return *refused;
    }
    const QList<QJsonObject> kept = jefFiltered(backend, call, restoId, u"type"_s);
    // A missing, unreadable or negative offset starts at the first event.
    const qsizetype offset = std::max(0, call.query(u"offset"_s).toInt());
    // A missing or unreadable limit reads as 0 and is raised to 1, so a client that wants a full
    // page has to send one; above 500 it is cut to 500.
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
    QJsonArray page;
    // With 120 events, offset 100 and limit 50, the page holds events 100 to 119. An offset past
    // the end gives an empty array, not an error.
    for (qsizetype i = offset; i < std::min<qsizetype>(kept.size(), offset + limit); ++i) {
        page.append(kept.at(i));
    }
    return reply::json(page);
}

local_http::HttpAnswer jefParObjet(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.arg(0);
    if (auto refused = refuseJef(backend, call, restoId, u"jef.read"_s)) {
        return *refused;
    }
    const qsizetype limit = std::clamp(call.query(u"limit"_s).toInt(), 1, 500);
    QList<QJsonObject> kept;
    for (const QJsonObject& row : backend.store().where(kJefEvents, u"id_resto"_s, restoId)) {
        // The path gives the restaurant, then the object's type, then its id; both must match, as
        // ids are compared within one type.
        if (row.value("entity_type"_L1).toString() == call.arg(1) &&
            row.value("entity_id"_L1).toString() == call.arg(2)) {
            kept.append(jefAnswer(backend, row));
        }
    }
    // Oldest first, the reverse of the restaurant's list, so that an object's history reads
    // forward. The limit applied below therefore keeps the earliest events.
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("event_at"_L1).toString() < b.value("event_at"_L1).toString();
    });
    QJsonArray events;
    for (qsizetype i = 0; i < std::min<qsizetype>(kept.size(), limit); ++i) {
        events.append(kept.at(i));
    }
    return reply::json(events);
}

// Quotes a field only when it holds a separator, a quote or a line feed, and doubles the inner
// quotes: a;"b" becomes "a;""b""".
QString jefCsvField(QString text) {
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n')) {
        text.replace(u"\""_s, u"\"\""_s);
        return u'"' + text + u'"';
    }
    return text;
}

local_http::HttpAnswer jefExporter(DemoBackend& backend, const DemoCall& call) {
    const QString restoId = call.query(u"id_resto"_s);
    // The restaurant comes from the query here, not from the path, so its absence has to be
    // answered before access can be checked.
    if (restoId.isEmpty()) {
        return reply::error(400, u"Paramètre id_resto manquant."_s);
    }
    if (auto refused = refuseJef(backend, call, restoId, u"jef.export"_s)) {
        return *refused;
    }
    const QString format = call.query(u"format"_s);
    const QList<QJsonObject> kept = jefFiltered(backend, call, restoId, u"type_evenement"_s);
    if (format == u"json"_s) {
        // JSON carries each event whole, its context included, while the CSV below keeps nine
        // columns.
        QJsonArray events;
        for (const QJsonObject& event : kept) {
            events.append(event);
        }
        return local_http::HttpAnswer{200,
                                      QJsonDocument(events).toJson(QJsonDocument::Indented),
                                      {{"Content-Type", "application/json"}}};
    }
    if (format != u"csv"_s) {
        return reply::error(400, u"Format d'export inconnu."_s, u"JEF_FORMAT_INCONNU"_s);
    }
    QStringList lines{u"id;event_at;type;niveau;entity_type;entity_id;id_user;message;signature"_s};
    for (const QJsonObject& event : kept) {
        QStringList fields;
        // These keys must stay in the order of the header above. A value that is not a string,
        // such as the null id_user of an event without a user, gives an empty cell.
        for (const char* key : {"id", "event_at", "type", "niveau", "entity_type", "entity_id", "id_user",
                                "message", "signature"}) {
            fields << jefCsvField(event.value(QLatin1StringView(key)).toString());
        }
        lines << fields.join(u';');
    }
    // Each line ends with CRLF, the last one too; with no event kept, the file is the header
    // alone.
    return local_http::HttpAnswer{
        200, lines.join(u"\r\n"_s).toUtf8() + "\r\n", {{"Content-Type", "text/csv"}}};
}

}  // namespace

namespace jef_journal {

// Fills in what the journal itself decides, replacing any value the caller gave under the same
// keys.
void record(DemoBackend& backend, const QString& restoId, const QString& userId, QJsonObject event) {
    event.insert(u"id"_s, DemoStore::newId(u"jef"_s));
    event.insert(u"id_resto"_s, restoId);
    event.insert(u"event_at"_s, area::isoTime(backend.now()));
    // An event without a user holds null, so a filter on id_user leaves it out.
    event.insert(u"id_user"_s, userId.isEmpty() ? QJsonValue() : QJsonValue(userId));
    event.insert(u"id_device"_s, QJsonValue::Null);
    event.insert(u"environment"_s, u"demo"_s);
    event.insert(u"app_version"_s, u"3.4.2"_s);
    // The SHA-256 covers the compact JSON of every field set so far, so this must stay the last
    // insertion: a field added later would not be covered. QJsonObject keeps its keys sorted, so
    // the order of the insertions does not change the result. The created_at that jefAnswer adds
    // on reading is not part of the hashed text.
    event.insert(u"signature"_s, QString::fromLatin1(QCryptographicHash::hash(
                                                         QJsonDocument(event).toJson(QJsonDocument::Compact),
                                                         QCryptographicHash::Sha256)
                                                         .toHex()));
    backend.store().insert(kJefEvents, event);
}

}  // namespace jef_journal

void addJefArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const auto on = [&backend, b](const char* method, const QString& pattern,
                                  local_http::HttpAnswer (*handler)(DemoBackend&, const DemoCall&)) {
        // The stored handler captures the pointer and the function by value because it is called
        // after this function has returned; the backend must outlive its routes.
        backend.route(method, pattern, Access::Person,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", u"/jef/events/by-resto/{}"_s, jefParResto);
    on("GET", u"/jef/events/by-entity/{}/{}/{}"_s, jefParObjet);
    on("GET", u"/jef/export"_s, jefExporter);
}

}  // namespace tavik::demo
