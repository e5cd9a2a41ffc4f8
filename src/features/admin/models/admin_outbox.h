#pragma once

// The server's accounting outbox: one queued item whose accounting entry is to be generated, the
// counters by status, the outcome of a batch, and the query of one page of the list.

#include "core/models/comptabilisation_source.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::admin {

struct AdminOutboxEntry {
    QString id{};
    QString sourceType{};
    QString sourceId{};
    QString idResto{};
    QString status{};  // "FAILED", "PENDING", "IN_PROGRESS" or "DONE"
    qint64 retryCount = 0;
    qint64 maxRetries = 0;
    QDateTime createdAt{};
    Json payload = Json::object();  // absent or null reads as {}
    std::optional<QString> restoNom{};
    std::optional<QString> lastError{};
    std::optional<QDateTime> lastAttemptAt{};
    std::optional<QDateTime> nextAttemptAt{};
    std::optional<QDateTime> doneAt{};

    static AdminOutboxEntry fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool isDone() const { return status == QLatin1StringView("DONE"); }
    bool operator==(const AdminOutboxEntry&) const = default;
};

struct AdminOutboxStats {
    qint64 pending = 0;
    qint64 inProgress = 0;
    qint64 done = 0;
    qint64 failed = 0;
    qint64 total = 0;

    static AdminOutboxStats fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminOutboxStats&) const = default;
};

struct AdminOutboxBatchResult {
    qint64 processed = 0;
    qint64 succeeded = 0;
    qint64 failed = 0;

    static AdminOutboxBatchResult fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const AdminOutboxBatchResult&) const = default;
};

// The status listed (none: all) and the first row. Equality leaves the limit out (always 25).
struct AdminOutboxFilter {
    static constexpr int kPageSize = 25;

    std::optional<QString> statut = QStringLiteral("FAILED");
    int offset = 0;
    int limit = kPageSize;

    AdminOutboxFilter withOffset(int newOffset) const { return {statut, newOffset, limit}; }
    AdminOutboxFilter withStatut(std::optional<QString> newStatut) const {
        return {std::move(newStatut), 0, limit};
    }
    bool operator==(const AdminOutboxFilter& other) const {
        return statut == other.statut && offset == other.offset;
    }
};

// The counter of a status ("FAILED" → failed...; none → total).
qint64 adminOutboxTotalFor(const AdminOutboxStats& stats, const std::optional<QString>& statut);
// The payload's plain text form: {cle: valeur, liste: [1, 2]}, texts bare, null as null.
QString outboxPayloadText(JsonView payload);

size_t qHash(const AdminOutboxFilter& filter, size_t seed = 0);
size_t qHash(const AdminOutboxEntry& value, size_t seed = 0);
size_t qHash(const AdminOutboxStats& value, size_t seed = 0);
size_t qHash(const AdminOutboxBatchResult& value, size_t seed = 0);

}  // namespace tavik::admin
