/*
 * Builds journal events, pages of events and users. Event times are computed from a fixed start,
 * so the same arguments give the same records on every run. A page numbers its events from `first`
 * but times them from their place in the page.
 */
#include "support/comptabilite/journal_fixtures.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tavik::test {

QJsonObject journalEvenementJson(const QString& id, const QString& type, const QString& niveau, int index,
                                 const QString& idUser) {
    // An index of 90 gives 10:30 UTC; a negative one goes back before 09:00.
    const QDateTime at = QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC).addSecs(60LL * index);
    QJsonObject event{{"id", id},
                      {"event_at", at.toString(Qt::ISODateWithMs)},
                      {"type", type},
                      {"niveau", niveau},
                      {"message", QString(u"Ticket T-"_s + id)},
                      {"id_resto", "r1"},
                      {"entity_type", "TICKET_ADDITION"},
                      {"entity_id", QString(u"ticket-"_s + id)},
                      {"app_version", "3.4.0"},
                      {"environment", "production"},
                      {"signature", "sig"},
                      {"created_at", at.toString(Qt::ISODateWithMs)}};
    // A system event keeps the key with a null value, whereas a user without an e-mail has no such
    // key at all.
    event.insert(u"id_user"_s, idUser.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(idUser));
    return event;
}

QJsonArray journalPageJson(int count, int first) {
    QJsonArray page;
    for (int i = 0; i < count; ++i) {
        // The minute offset is `i`, not `first + i`: a page starting at 51 opens with "ev51" at
        // 09:00 again, so times overlap between pages.
        page.append(
            journalEvenementJson(u"ev%1"_s.arg(first + i), u"TICKET_ADDITION_CREATED"_s, u"INFO"_s, i));
    }
    return page;
}

QJsonObject journalUserJson(const QString& id, const QString& firstName, const QString& lastName,
                            const QString& email) {
    QJsonObject user{
        {"id", id},          {"first_name", firstName}, {"last_name", lastName},
        {"role", "SERVEUR"}, {"is_active", true},       {"allowed_channels", QJsonArray{"SERVICE"}}};
    if (!email.isEmpty()) {
        user.insert(u"email"_s, email);
    }
    return user;
}

}  // namespace tavik::test
