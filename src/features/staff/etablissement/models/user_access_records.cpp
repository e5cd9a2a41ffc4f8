/*
 * Turns the server's answers about an employee's open sessions, and about closing them, into
 * records, and words the result for display. Each session list passes through accessObjects, which
 * hands every object element to the fromJson of its type, and the dates inside pass through
 * accessDate. The counts of closed sessions use the lenient reading of the summaries, so an odd
 * count gives 0.
 */
#include "features/staff/etablissement/models/user_access_records.h"

#include "core/utils/json_reader.h"
#include "features/staff/etablissement/models/employes_terminaux_stats.h"

namespace tavik::etablissement {

namespace {

// A non-empty text read as an ISO 8601 moment; anything else, or a text that does not read, is none.
std::optional<QDateTime> accessDate(JsonView value) {
    if (!value.isString() || value.toUtf8().empty()) {
        return std::nullopt;
    }
    return json::parseInstant(value.toUtf8());
}

// T needs only a static fromJson taking a JsonView. A wrong element type is skipped, but an
// exception thrown by T::fromJson is not caught here and ends the whole list.
template <typename T>
QList<T> accessObjects(JsonView list) {
    QList<T> read;
    if (!list.isArray()) {
        return read;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).isObject()) {
            read.append(T::fromJson(list.at(i)));
        }
    }
    return read;
}

}  // namespace

WebSessionInfo WebSessionInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.optString("id"),
        .createdAt = accessDate(r["created_at"]),
        .updatedAt = accessDate(r["updated_at"]),
    };
}

DeviceSessionInfo DeviceSessionInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.optString("id"),
        .deviceId = r.optString("device_id"),
        .deviceName = r.stringOr("device_name"),
        .deviceCode = r.stringOr("device_code"),
        .startedAt = accessDate(r["started_at"]),
        .lastActivityAt = accessDate(r["last_activity_at"]),
        .expiresAt = accessDate(r["expires_at"]),
    };
}

// user_id is read and dropped: the value is not kept, but a wrong type there still fails the read.
UserActiveSessions UserActiveSessions::fromJson(JsonView json) {
    const JsonReader r(json);
    (void)r.optString("user_id");
    return {
        .webSessions = accessObjects<WebSessionInfo>(r["web_sessions"]),
        .deviceSessions = accessObjects<DeviceSessionInfo>(r["device_sessions"]),
    };
}

ForceLogoutResult ForceLogoutResult::fromJson(JsonView json) {
    const JsonReader r(json);
    (void)r.optString("user_id");
    return {
        .refreshTokensRevoked = asLenientCount(r["refresh_tokens_revoked"]),
        .deviceSessionsClosed = asLenientCount(r["device_sessions_closed"]),
    };
}

// A count of 0 leaves its part out, and "et" appears only when both parts exist. The ending
// follows the sum: 0 and 1 give "1 caisse fermée.", while 1 and 1 make 2 and take the plural
// "fermées".
QString resumeFermeture(qint64 webClosed, qint64 tillsClosed) {
    QStringList parts;
    if (webClosed > 0) {
        parts << (webClosed == 1 ? QStringLiteral("1 connexion sur ordinateur ou navigateur")
                                 : QString::number(webClosed) +
                                       QStringLiteral(" connexions sur ordinateur ou navigateur"));
    }
    if (tillsClosed > 0) {
        parts << (tillsClosed == 1 ? QStringLiteral("1 caisse")
                                   : QString::number(tillsClosed) + QStringLiteral(" caisses"));
    }
    return parts.join(QStringLiteral(" et ")) + QStringLiteral(" ") +
           (webClosed + tillsClosed < 2 ? QStringLiteral("fermée") : QStringLiteral("fermées")) +
           QStringLiteral(".");
}

}  // namespace tavik::etablissement
