/*
 * Builds JSON objects that tests alter key by key or wrap as back-end answers. Staff objects go
 * into a conversation's taken_in_charge_by, conversations go into a page, and message ids pass
 * through consoleMessageJson into a page of messages. Both page builders write the same items and
 * next_cursor keys, with a null cursor by default.
 */
#pragma once

// The support console's records as the server writes them, for the console's tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tavik::admin::chat_samples {

// An omitted last name is written as an empty string, not as null.
inline QJsonObject consoleStaffJson(const QString& id, const QString& firstName,
                                    const QString& lastName = {}) {
    return QJsonObject{{"id", id}, {"first_name", firstName}, {"last_name", lastName}};
}

// A conversation of user "u-<id>"; `lastAt` empty gives no last message time.
inline QJsonObject consoleConversationJson(const QString& id, const QString& lastAt,
                                           const QJsonValue& takenBy = QJsonValue::Null,
                                           const QString& firstName = QStringLiteral("Marie"),
                                           const QString& restoName = QStringLiteral("Le Bistrot")) {
    // The taking time follows takenBy: a staff object gives 09:00, null gives null. A test that
    // needs one without the other must overwrite the key afterwards.
    return QJsonObject{
        {"id", id},
        {"user", QJsonObject{{"id", QString(QStringLiteral("u-") + id)},
                             {"first_name", firstName},
                             {"last_name", "Durand"},
                             {"role", "PATRON"},
                             {"email", "marie@bistrot.fr"},
                             {"resto_id", "r1"},
                             {"resto_name", restoName}}},
        {"last_message_at", lastAt.isEmpty() ? QJsonValue() : QJsonValue(lastAt)},
        {"last_message_preview", QString(QStringLiteral("Aperçu ") + id)},
        {"taken_in_charge_by", takenBy},
        {"taken_in_charge_at", takenBy.isNull() ? QJsonValue() : QJsonValue("2026-12-17T09:00:00Z")},
        {"unread_count", 1}};
}

inline QJsonObject consolePageJson(const QList<QJsonObject>& items,
                                   const QJsonValue& nextCursor = QJsonValue::Null) {
    QJsonArray array;
    for (const QJsonObject& item : items) {
        array.append(item);
    }
    return QJsonObject{{"items", array}, {"next_cursor", nextCursor}};
}

inline QJsonObject consoleMessageJson(const QString& id, const QString& kind = QStringLiteral("USER_RESTO"),
                                      const QString& body = QStringLiteral("Bonjour"),
                                      const QString& createdAt = QStringLiteral("2026-12-17T09:12:00Z")) {
    // Only the exact kind "TAVIK_STAFF" gives Sophie Garnier with id "staff-1". Any other kind,
    // "OTHER" included, gives Marie Durand with id "u-c1", the user of sample conversation "c1".
    const bool staff = kind == QStringLiteral("TAVIK_STAFF");
    return QJsonObject{{"id", id},
                       {"sender_user_id", staff ? "staff-1" : "u-c1"},
                       {"sender_kind", kind},
                       {"body", body},
                       {"created_at", createdAt},
                       {"sender_first_name", staff ? "Sophie" : "Marie"},
                       {"sender_last_name", staff ? "Garnier" : "Durand"},
                       {"deleted_at", QJsonValue::Null},
                       {"has_attachments", false},
                       {"attachments", QJsonArray{}}};
}

// All messages share the default body and creation time, so only their ids and positions tell them
// apart. A repeated id gives a repeated message, which the merge tests use.
inline QJsonObject consoleMessagesJson(const QStringList& ids,
                                       const QJsonValue& nextCursor = QJsonValue::Null) {
    QJsonArray items;
    for (const QString& id : ids) {
        items.append(consoleMessageJson(id));
    }
    return QJsonObject{{"items", items}, {"next_cursor", nextCursor}};
}

}  // namespace tavik::admin::chat_samples
