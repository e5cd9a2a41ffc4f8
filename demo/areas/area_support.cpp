/*
 * Helpers the demo's routes share: they refuse callers who lack a right, stamp and number rows,
 * turn the seed's relative minutes into instants and send events to the sockets. A refusal is an
 * answer to send back, and nullopt means the request may go on; the ones that depend on a person
 * read that person's row from the store on each call. Seeded past moments are counted from now
 * when they should follow the clock and from the demo's start when they should stay put. No
 * changing state is held here: rows, overrides and the event counter live in the backend's store.
 */
#include "areas/area_support.h"

#include "areas/staff_ranks.h"

#include "backend/demo_secrets.h"

#include "areas/text_pdf.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>

namespace tavik::demo::area {

// Compares the PIN with the stored "_pin" of each user of the restaurant through pinMatches.
// `exceptUserId` is skipped, so that a person who saves their own unchanged PIN is not told it is
// taken.
bool pinTaken(DemoBackend& backend, const QString& restoId, const QString& pin, const QString& exceptUserId) {
    for (const QJsonObject& user :
         backend.store().where(QStringLiteral("users"), QStringLiteral("id_resto"), restoId)) {
        if (user.value(QStringLiteral("id")).toString() != exceptUserId &&
            backend.pinMatches(user.value(QStringLiteral("_pin")), pin)) {
            return true;
        }
    }
    return false;
}

// Only a numeric "_seen_minutes_ago" counts as the seed's; with anything else the row's own
// "last_seen_at" decides. With 2, the contact stays 120 seconds behind the clock; with 30, it is
// fixed relative to the demo's start.
QJsonValue deviceLastSeen(DemoBackend& backend, const QJsonObject& device) {
    const QJsonValue minutes = device.value(QStringLiteral("_seen_minutes_ago"));
    if (minutes.isDouble()) {
        // A terminal the seed has online keeps in touch: its last contact stays a moment ago. One
        // seen longer ago is switched off: its last contact was that long before the demo started,
        // a moment of the past that does not move on with the clock.
        if (minutes.toDouble() < kOnlineMinutes) {
            return isoTime(backend.now().addSecs(-qint64(minutes.toDouble() * 60)));
        }
        return isoMinutesBeforeStart(backend, minutes);
    }
    const QJsonValue seen = device.value(QStringLiteral("last_seen_at"));
    // An empty string becomes null too, so that callers have a single form of "never seen" to
    // handle.
    return seen.isString() && !seen.toString().isEmpty() ? seen : QJsonValue(QJsonValue::Null);
}

QString meansLabel(const QString& type) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("ESPECES"), QStringLiteral("Espèces")},
        {QStringLiteral("CARTE_BANCAIRE"), QStringLiteral("Carte bancaire")},
        {QStringLiteral("TICKET_RESTAURANT"), QStringLiteral("Ticket restaurant")},
        {QStringLiteral("CHEQUE"), QStringLiteral("Chèque")},
        {QStringLiteral("VIREMENT"), QStringLiteral("Virement")},
        {QStringLiteral("COMPTE_PRO"), QStringLiteral("Compte client")},
        {QStringLiteral("TAP_TO_PAY"), QStringLiteral("Carte sans contact")},
        {QStringLiteral("STRIPE"), QStringLiteral("Stripe")}};
    // A type missing from the table is shown under its own code rather than as an empty label.
    return labels.value(type, type);
}

QString rowText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Converted to UTC first, so that instants from different zones get the same "Z" form and their
// texts sort in time order.
QString isoTime(const QDateTime& instant) {
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

// Takes the highest rank, not the count of rows, so a gap in the middle is never filled again.
// With "FAC-2027-0007" and "FAC-2027-0012" on 4 digits the next is "FAC-2027-0013"; with no
// matching row it is "FAC-2027-0001".
QString nextOfTheYear(const QList<QJsonObject>& rows, const char* key, const QString& prefix, int digits) {
    qint64 last = 0;
    for (const QJsonObject& row : rows) {
        const QString numero = row.value(QLatin1StringView(key)).toString();
        if (numero.startsWith(prefix)) {
            // A tail that is not a number reads as 0 and so leaves the highest rank as it is.
            last = std::max(last, numero.mid(prefix.size()).toLongLong());
        }
    }
    // The width is a minimum: on 3 digits, 1000 is written whole, not cut.
    return prefix + QString::number(last + 1).rightJustified(digits, u'0');
}

QList<std::pair<QString, QString>> numberSeedInItsYear(
    DemoStore& store, const QString& collection, const char* key, const QString& kind, int digits,
    const std::function<QDate(const QJsonObject&)>& dateOf) {
    const QLatin1StringView field(key);
    // Rows are gathered first and replaced afterwards, so that the collection does not change
    // while it is being read.
    QList<std::pair<QDate, QJsonObject>> misdated;
    for (const QJsonObject& row : store.rows(collection)) {
        const QDate day = dateOf(row);
        const QString numero = row.value(field).toString();
        // A row without a valid date, or whose number is of another kind, keeps its number.
        if (day.isValid() && numero.startsWith(kind + u'-') &&
            !numero.startsWith(QStringLiteral("%1-%2-").arg(kind).arg(day.year()))) {
            misdated.append({day, row});
        }
    }
    // The date comes first, so that new ranks follow the calendar; the old number settles rows of
    // the same day.
    std::stable_sort(misdated.begin(), misdated.end(), [field](const auto& a, const auto& b) {
        return std::pair(a.first, a.second.value(field).toString()) <
               std::pair(b.first, b.second.value(field).toString());
    });
    QList<std::pair<QString, QString>> renumbered;
    for (auto& [day, row] : misdated) {
        // The rows are read again on each pass, so that the number just given counts for the next
        // one: two rows moved into a year that ends at 003 get 004 and 005.
        const QString numero = nextOfTheYear(store.rows(collection), key,
                                             QStringLiteral("%1-%2-").arg(kind).arg(day.year()), digits);
        // The old number has to be noted before the insert below overwrites it.
        renumbered.append({row.value(field).toString(), numero});
        row.insert(field, numero);
        store.replace(collection, row);
    }
    return renumbered;
}

QDateTime serviceDayStart(const QDateTime& at) {
    // Going back six hours before taking the date puts the small hours in the previous day: 02:30
    // on the 5th becomes 20:30 on the 4th, hence the 4th at 06:00. At 06:00 sharp the new day
    // begins.
    return QDateTime(at.toLocalTime().addSecs(-6 * 3600).date(), QTime(6, 0));
}

// At 10:00 the service has run 240 minutes, so half is 120. "60 minutes ago" is kept as 09:00,
// while "480 minutes ago" lands 120 × 120 / 480 = 30 minutes after the start, at 06:30. The
// division cannot meet a zero, since `minutes` is above half there.
QDateTime seedMinutesAgo(const QDateTime& now, double minutes) {
    const double soFar = serviceDayStart(now).msecsTo(now) / 60000.0;
    const double half = soFar / 2;
    if (minutes <= half) {
        return now.addMSecs(-qint64(minutes * 60000));
    }
    // Past half the service so far, `minutes` maps to half²/minutes after the start: the same
    // instant at half, ever closer to the start beyond it, never before it.
    return serviceDayStart(now).addMSecs(qint64(half * half / minutes * 60000));
}

// Follows the clock: the same row gives a later instant at each later call. A value that is not a
// number counts as 0, which is now.
QString isoMinutesAgo(DemoBackend& backend, const QJsonValue& minutes) {
    return isoTime(seedMinutesAgo(backend.now(), minutes.toDouble()));
}

// Worked out afresh from the demo's start at each call, with nothing stored. For a booking 60
// minutes in, read 20 hours after the start, 19 hours have gone: two whole cycles bring it to hour
// 17, still 3 hours past, and one more to hour 25, five hours ahead.
QDateTime upcomingBookingAt(DemoBackend& backend, qint64 inMinutes) {
    const QDateTime now = backend.now();
    QDateTime at = backend.startedAt().addSecs(inMinutes * 60);
    if (at.secsTo(now) > 15 * 60) {
        // Whole cycles past, then one more while it is still more than a quarter-hour gone.
        const qint64 cycle = kBookingCycleHours * 3600;
        // The integer division drops the unfinished cycle, so the multiplication gives back whole
        // cycles only.
        at = at.addSecs((at.secsTo(now) - 15 * 60) / cycle * cycle);
        if (at.secsTo(now) > 15 * 60) {
            at = at.addSecs(cycle);
        }
    }
    return at;
}

QString isoMinutesBeforeStart(DemoBackend& backend, const QJsonValue& minutes) {
    // Measured from the start and not from now, so the result is the same however long the demo
    // has run.
    return isoTime(seedMinutesAgo(backend.startedAt(), minutes.toDouble()));
}

std::optional<local_http::HttpAnswer> refuseOtherResto(const DemoCall& call, const QString& restoId) {
    if (restoId != call.who.restoId) {
        return reply::error(403, QStringLiteral("Accès refusé à cet établissement."),
                            QStringLiteral("FORBIDDEN"));
    }
    return std::nullopt;
}

bool userMay(const DemoStore& store, const QJsonObject& user, const QString& permissionCode) {
    const QString role = user.value(QStringLiteral("role")).toString();
    // Tested before the overrides, so an override cannot take a permission away from these two
    // roles.
    if (role == u"PATRON" || role == u"ADMIN") {
        return true;
    }
    for (const QJsonObject& over : store.where(QStringLiteral("permission_overrides"),
                                               QStringLiteral("id_user"), user.value(QStringLiteral("id")))) {
        if (over.value(QStringLiteral("permission_code")).toString() == permissionCode) {
            // The first override found for the code settles it, whether it grants or denies, and
            // the role's defaults are not consulted. One without "allowed" denies.
            return over.value(QStringLiteral("allowed")).toBool();
        }
    }
    const std::optional<QJsonObject> defaults =
        roleRights(store, user.value(QStringLiteral("id_resto")).toString(), role);
    // A role with no stored rights gets nothing.
    return defaults && defaults->value(QStringLiteral("permissions")).toArray().contains(permissionCode);
}

std::optional<local_http::HttpAnswer> refuseWithout(DemoBackend& backend, const DemoCall& call,
                                                    const QString& permissionCode) {
    // The role comes from the stored row, not the token, so a changed role counts from the next
    // request. A user no longer in the store is refused.
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), call.who.userId);
    if (!user || !userMay(backend.store(), *user, permissionCode)) {
        return reply::error(403, QStringLiteral("Permission requise : ") + permissionCode,
                            QStringLiteral("PERMISSION_DENIED"));
    }
    return std::nullopt;
}

bool runsEstablishment(const QJsonObject& user) {
    const QString role = user.value(QStringLiteral("role")).toString();
    // MANAGER passes here, yet in userMay that role still needs an override or its defaults for
    // each permission.
    return role == u"PATRON" || role == u"MANAGER" || role == u"ADMIN";
}

std::optional<local_http::HttpAnswer> refuseUnlessManager(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), call.who.userId);
    if (!user || !runsEstablishment(*user)) {
        return reply::error(403, QStringLiteral("Réservé au gérant de l'établissement."),
                            QStringLiteral("FORBIDDEN"));
    }
    return std::nullopt;
}

namespace {

// `fields` with "event", "resto_id", and the "event_id", "emitted_at" and "sequence_id" every
// pushed frame carries.
QJsonObject numberedFrame(DemoBackend& backend, const QString& restoId, const QString& event,
                          QJsonObject fields) {
    // Kept with the restaurant, so that the events' numbers go on growing after a restart.
    const qint64 sequence = backend.store().setting(QStringLiteral("event_sequence")).toLongLong() + 1;
    backend.store().setSetting(QStringLiteral("event_sequence"), QString::number(sequence));
    // Written after the caller's own fields, so that these names always hold the values set here.
    fields.insert(QStringLiteral("event"), event);
    fields.insert(QStringLiteral("resto_id"), restoId);
    fields.insert(QStringLiteral("event_id"), DemoStore::newId(QStringLiteral("evt")));
    fields.insert(QStringLiteral("emitted_at"), isoTime(backend.now()));
    fields.insert(QStringLiteral("sequence_id"), sequence);
    return fields;
}

}  // namespace

void pushEvent(DemoBackend& backend, const QString& restoId, const QString& event, QJsonObject fields) {
    backend.push(restoId, numberedFrame(backend, restoId, event, std::move(fields)));
}

void pushChatEvent(DemoBackend& backend, const QString& restoId, const QString& event, QJsonObject fields) {
    // A conversation is its user's: only that person's sockets hear of it, beside the publisher's
    // team, never the restaurant's other terminals.
    const std::optional<QJsonObject> conversation = backend.store().find(
        QStringLiteral("chat_conversations"), fields.value(QStringLiteral("conversation_id")).toString());
    const QString userId =
        conversation ? conversation->value(QStringLiteral("user_id")).toString() : QString();
    // `fields` is passed as a copy, not moved, because the team's frame below is built from the
    // same caller's fields. That frame gets its own "event_id" and no "sequence_id".
    backend.pushToPerson(restoId, userId, numberedFrame(backend, restoId, event, fields));
    fields.insert(QStringLiteral("event"), event);
    fields.insert(QStringLiteral("event_id"), DemoStore::newId(QStringLiteral("evt")));
    fields.insert(QStringLiteral("emitted_at"), isoTime(backend.now()));
    backend.pushToStaff(fields);
}

// Only the id and creation instant are taken from `existing`; nothing else is merged, so the
// caller passes the full row it wants kept. An id already in `row` is overwritten. Use the
// returned row, which carries the stamps.
QJsonObject storeWrittenRow(DemoBackend& backend, const QString& collection, QJsonObject row,
                            const std::optional<QJsonObject>& existing, const QString& idPrefix) {
    const QString now = isoTime(backend.now());
    row.insert(QStringLiteral("id"),
               existing ? existing->value(QStringLiteral("id")) : DemoStore::newId(idPrefix));
    row.insert(QStringLiteral("created_at"),
               existing ? existing->value(QStringLiteral("created_at")) : QJsonValue(now));
    row.insert(QStringLiteral("updated_at"), now);
    if (existing) {
        backend.store().replace(collection, row);
    } else {
        backend.store().insert(collection, row);
    }
    return row;
}

void requireText(const QJsonObject& body, const QString& field, QList<FieldError>& errors) {
    // A missing field, a value that is not a string and a text of blanks all count as empty.
    // Errors are appended, so calls in a row report all the fields at once.
    if (body.value(field).toString().trimmed().isEmpty()) {
        errors.append({field, QStringLiteral("Ce champ est requis.")});
    }
}

QByteArray onePagePdf(const QString& line) {
    return textPdf(line, {});
}

QList<QJsonObject> restaurantTeam(const DemoStore& store, const QString& restoId) {
    QList<QJsonObject> team = store.where(QStringLiteral("users"), QStringLiteral("id_resto"), restoId);
    // Works on the local list, not on the store. A user without the flag counts as team.
    team.removeIf(
        [](const QJsonObject& user) { return user.value(QStringLiteral("is_tavik_staff")).toBool(); });
    return team;
}

bool isPublisherStaff(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> user = backend.store().find(QStringLiteral("users"), call.who.userId);
    return user && user->value(QStringLiteral("is_tavik_staff")).toBool();
}

std::optional<local_http::HttpAnswer> refuseUnlessPublisher(DemoBackend& backend, const DemoCall& call) {
    if (!isPublisherStaff(backend, call)) {
        return reply::error(403, QStringLiteral("Réservé à l'équipe Tavik."));
    }
    return std::nullopt;
}

}  // namespace tavik::demo::area
