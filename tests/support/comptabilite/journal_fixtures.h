#pragma once

// Journal events and users as the server writes them, for the tests of the event journal.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavik::test {

// An event of the day 2026-12-10 at 09:00 UTC plus `index` minutes, of the given type and level,
// on a ticket, by user "u-lea" unless `idUser` is empty (the system).
QJsonObject journalEvenementJson(const QString& id,
                                 const QString& type = QStringLiteral("TICKET_ADDITION_CREATED"),
                                 const QString& niveau = QStringLiteral("INFO"), int index = 0,
                                 const QString& idUser = QStringLiteral("u-lea"));
// `count` events "ev1", "ev2"… numbered from `first`.
QJsonArray journalPageJson(int count, int first = 1);
// A user of "/users/by-resto/{id}".
QJsonObject journalUserJson(const QString& id, const QString& firstName, const QString& lastName,
                            const QString& email = QString());

}  // namespace tavik::test
