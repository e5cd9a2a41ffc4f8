/*
 * Reads and writes outbox entries, their counters per status and the result of a processing batch,
 * and offers two helpers for showing them. adminOutboxTotalFor picks the counter that fits a
 * status filter, and outboxPayloadText turns any payload into one line of text. As toString and
 * the record hashes go through toJson, that method decides what both of them cover.
 */
#include "features/admin/models/admin_outbox.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHashFunctions>
#include <QStringList>

namespace tavik::admin {

using namespace Qt::StringLiterals;

AdminOutboxEntry AdminOutboxEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    // A missing payload becomes an empty object, so the field needs no null check, and toJson then
    // writes an object where the input had none.
    return {
        .id = r.string("id"),
        .sourceType = r.string("source_type"),
        .sourceId = r.string("source_id"),
        .idResto = r.string("id_resto"),
        .status = r.string("status"),
        .retryCount = r.integer("retry_count"),
        .maxRetries = r.integer("max_retries"),
        .createdAt = r.dateTime("created_at"),
        .payload = r.optJsonObject("payload").value_or(Json::object()),
        .restoNom = r.optString("resto_nom"),
        .lastError = r.optString("last_error"),
        .lastAttemptAt = r.optDateTime("last_attempt_at"),
        .nextAttemptAt = r.optDateTime("next_attempt_at"),
        .doneAt = r.optDateTime("done_at"),
    };
}

Json AdminOutboxEntry::toJson() const {
    return Json::object({
        {"id", id},
        {"source_type", sourceType},
        {"source_id", sourceId},
        {"id_resto", idResto},
        {"status", status},
        {"retry_count", retryCount},
        {"max_retries", maxRetries},
        {"created_at", createdAt},
        {"payload", payload},
        {"resto_nom", restoNom},
        {"last_error", lastError},
        {"last_attempt_at", lastAttemptAt},
        {"next_attempt_at", nextAttemptAt},
        {"done_at", doneAt},
    });
}

QString AdminOutboxEntry::toString() const {
    return recordText(u"AdminOutboxEntry", toJson());
}

AdminOutboxStats AdminOutboxStats::fromJson(JsonView json) {
    const JsonReader r(json);
    // total is taken from the server and not summed from the four statuses, so it need not equal
    // their sum.
    return {
        .pending = r.integer("pending"),
        .inProgress = r.integer("in_progress"),
        .done = r.integer("done"),
        .failed = r.integer("failed"),
        .total = r.integer("total"),
    };
}

Json AdminOutboxStats::toJson() const {
    return Json::object({
        {"pending", pending},
        {"in_progress", inProgress},
        {"done", done},
        {"failed", failed},
        {"total", total},
    });
}

QString AdminOutboxStats::toString() const {
    return recordText(u"AdminOutboxStats", toJson());
}

AdminOutboxBatchResult AdminOutboxBatchResult::fromJson(JsonView json) {
    const JsonReader r(json);
    // The three counts are read independently; succeeded plus failed is not checked against
    // processed.
    return {.processed = r.integer("processed"),
            .succeeded = r.integer("succeeded"),
            .failed = r.integer("failed")};
}

Json AdminOutboxBatchResult::toJson() const {
    return Json::object({{"processed", processed}, {"succeeded", succeeded}, {"failed", failed}});
}

QString AdminOutboxBatchResult::toString() const {
    return recordText(u"AdminOutboxBatchResult", toJson());
}

// With stats of 3 failed and 40 in total, "FAILED" gives 3 and no status gives 40.
qint64 adminOutboxTotalFor(const AdminOutboxStats& stats, const std::optional<QString>& statut) {
    if (!statut) {
        return stats.total;
    }
    // The comparison is exact and case-sensitive: "failed" matches none of these tests and ends at
    // the overall total.
    if (*statut == u"FAILED") {
        return stats.failed;
    }
    if (*statut == u"PENDING") {
        return stats.pending;
    }
    if (*statut == u"IN_PROGRESS") {
        return stats.inProgress;
    }
    if (*statut == u"DONE") {
        return stats.done;
    }
    // A status without a counter of its own falls back to the overall total, not to zero.
    return stats.total;
}

// Calls itself for each nested value, so the depth of the calls follows the depth of the payload.
// An object with a = 1 and b = ["x", null] gives {a: 1, b: [x, null]}.
QString outboxPayloadText(JsonView payload) {
    if (payload.isObject()) {
        QStringList pairs;
        for (qsizetype i = 0; i < payload.size(); ++i) {
            pairs.append(payload.keyAt(i) + u": "_s + outboxPayloadText(payload.valueAt(i)));
        }
        // Joining puts separators only between pairs, so an empty object gives {}.
        return u"{"_s + pairs.join(u", "_s) + u"}"_s;
    }
    if (payload.isArray()) {
        QStringList items;
        for (qsizetype i = 0; i < payload.size(); ++i) {
            items.append(outboxPayloadText(payload.at(i)));
        }
        return u"["_s + items.join(u", "_s) + u"]"_s;
    }
    if (payload.isString()) {
        // Strings come out without quotes or escapes. The result is for reading only: the text "1"
        // and the number 1 look the same and it cannot be parsed back.
        return payload.toString();
    }
    if (payload.isMissing()) {
        // A missing value has no JSON bytes of its own to print, so it is given the same word as a
        // real null.
        return u"null"_s;
    }
    // Numbers, booleans and null as JSON writes them.
    return QString::fromUtf8(payload.toBytes());
}

size_t qHash(const AdminOutboxFilter& filter, size_t seed) {
    // The has_value flag keeps "no status" apart from an empty status text, which value_or turns
    // into the same string.
    return qHashMulti(seed, filter.statut.value_or(QString()), filter.statut.has_value(), filter.offset,
                      filter.limit);
}

size_t qHash(const AdminOutboxEntry& value, size_t seed) {
    // Hashing builds the full JSON of the entry, payload included, so its cost grows with the
    // payload.
    return recordHash(u"AdminOutboxEntry", value.toJson(), seed);
}

size_t qHash(const AdminOutboxStats& value, size_t seed) {
    return recordHash(u"AdminOutboxStats", value.toJson(), seed);
}

size_t qHash(const AdminOutboxBatchResult& value, size_t seed) {
    return recordHash(u"AdminOutboxBatchResult", value.toJson(), seed);
}

}  // namespace tavik::admin
