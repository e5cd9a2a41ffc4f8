#pragma once

// The records of the support chat as the server writes them, for the help space's tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::help::test {

// The sender's id and first name follow the kind: USER_RESTO gives u1 and Marie, any other kind
// staff-1 and Sophie. The last name is the same for both.
inline QJsonObject chatMessageJson(const QString& id, const QString& kind = QStringLiteral("USER_RESTO"),
                                   const QString& body = QStringLiteral("Bonjour"),
                                   const QString& createdAt = QStringLiteral("2026-12-10T09:12:00Z")) {
    return QJsonObject{{"id", id},
                       {"sender_user_id", kind == QStringLiteral("USER_RESTO") ? "u1" : "staff-1"},
                       {"sender_kind", kind},
                       {"body", body},
                       {"created_at", createdAt},
                       {"sender_first_name", kind == QStringLiteral("USER_RESTO") ? "Marie" : "Sophie"},
                       {"sender_last_name", "Durand"},
                       {"deleted_at", QJsonValue::Null},
                       {"has_attachments", false},
                       {"attachments", QJsonArray{}}};
}

// The messages differ by id alone; kind, body and date are the defaults.
inline QJsonObject chatPageJson(const QStringList& ids, const QJsonValue& nextCursor = QJsonValue::Null) {
    QJsonArray items;
    for (const QString& id : ids) {
        items.append(chatMessageJson(id));
    }
    return QJsonObject{{"items", items}, {"next_cursor", nextCursor}};
}

// taken_in_charge_at stays null even when a staff member is given.
inline QJsonObject chatConversationJson(const QJsonValue& staff = QJsonValue::Null) {
    return QJsonObject{{"id", "conv-1"},
                       {"created_at", "2026-12-10T09:00:00Z"},
                       {"last_message_at", QJsonValue::Null},
                       {"taken_in_charge_by_staff", staff},
                       {"taken_in_charge_at", QJsonValue::Null}};
}

}  // namespace tavik::help::test
