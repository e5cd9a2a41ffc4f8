#pragma once

// One event of the establishment's fiscal journal, as the server signed it. "id" and "event_at"
// are required: an event without them fails the whole answer that holds it.

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

struct JournalEvenement {
    QString id;
    QDateTime eventAt;
    QString type;     // empty when absent or null
    QString niveau;   // "INFO", "NOTICE", "WARNING"; empty when absent or null
    QString message;  // empty when absent or null
    std::optional<QString> idResto;
    std::optional<QString> entityType;
    std::optional<QString> entityId;
    std::optional<QString> idUser;  // none: the system acted
    std::optional<QString> idDevice;
    std::optional<QString> appVersion;
    std::optional<QString> environment;
    std::optional<QString> signature;
    std::optional<QDateTime> createdAt;
    // Technical details as they came (a JSON object), read-only.
    std::optional<Json> context;
    TAVIK_VALUE_RECORD(JournalEvenement, id, eventAt, type, niveau, message, idResto, entityType, entityId,
                       idUser, idDevice, appVersion, environment, signature, createdAt, context)

    static JournalEvenement fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::comptabilite
