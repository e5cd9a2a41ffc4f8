/*
 * Reads, writes, prints, hashes and sorts the exceptional closures of an establishment.
 * RestoClosure::fromJson is strict on the id and the dates but lenient on the rest of what the
 * server computes: closureStatusFromJson and closureImpactedFromJson fall back instead of
 * throwing. Dates pass through closureDateFromJson and closureDateToJson, so a closure holds bare
 * days whatever form the server sent.
 */
#include "features/staff/settings/models/resto_closure.h"

#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> closureTruncated(const JsonReader& r, std::string_view key) {
    const std::optional<double> value = r.optNumber(key);
    // Converting an infinity or a NaN to an integer is undefined in C++, so those read as absent
    // before the cast. 2.7 gives 2.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::trunc(*value));
}

QString closureOptText(const std::optional<QString>& text) {
    return text ? *text : u"null"_s;
}

}  // namespace

QString closureStatusWire(ClosureStatus status) {
    // There is no default label, so a compiler that warns on unhandled enumerators points here
    // when a status is added. closureStatusFromJson gives no such warning and needs its new text
    // added by hand.
    switch (status) {
        case ClosureStatus::enCours:
            return u"EN_COURS"_s;
        case ClosureStatus::terminee:
            return u"TERMINEE"_s;
        case ClosureStatus::aVenir:
            break;
    }
    return u"A_VENIR"_s;
}

// An unknown text is not kept: it reads as aVenir and toJson then writes "A_VENIR".
ClosureStatus closureStatusFromJson(JsonView value) {
    if (!value.isString()) {
        return ClosureStatus::aVenir;
    }
    const QString text = value.toString();
    if (text == u"EN_COURS"_s) {
        return ClosureStatus::enCours;
    }
    if (text == u"TERMINEE"_s) {
        return ClosureStatus::terminee;
    }
    return ClosureStatus::aVenir;
}

QString toString(ClosureStatus status) {
    switch (status) {
        case ClosureStatus::enCours:
            return u"ClosureStatus.enCours"_s;
        case ClosureStatus::terminee:
            return u"ClosureStatus.terminee"_s;
        case ClosureStatus::aVenir:
            break;
    }
    return u"ClosureStatus.aVenir"_s;
}

QString ClosureImpactedReservation::toString() const {
    return u"ClosureImpactedReservation(id: %1, nomClient: %2, dateReservation: %3, nombrePersonnes: %4)"_s
        .arg(closureOptText(id), closureOptText(nomClient), closureOptText(dateReservation),
             nombrePersonnes ? QString::number(*nombrePersonnes) : u"null"_s);
}

ClosureImpactedReservation ClosureImpactedReservation::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.optString("id"),
            .nomClient = r.optString("nom_client"),
            .dateReservation = r.optString("date_reservation"),
            .nombrePersonnes = closureTruncated(r, "nombre_personnes")};
}

Json ClosureImpactedReservation::toJson() const {
    return Json::object({{"id", id},
                         {"nom_client", nomClient},
                         {"date_reservation", dateReservation},
                         {"nombre_personnes", nombrePersonnes}});
}

QString RestoClosure::toString() const {
    QStringList impacted;
    for (const ClosureImpactedReservation& reservation : impactedReservations) {
        impacted.append(reservation.toString());
    }
    // The multi-argument arg() fills all places in one pass, so a message that itself contains
    // "%5" is printed as it stands. settings::toString is qualified because the member toString
    // hides the free function.
    return u"RestoClosure(id: %1, startDate: %2, endDate: %3, message: %4, blockReservations: %5, "
           u"blockOnlineOrdering: %6, status: %7, impactedReservationsCount: %8, impactedReservations: [%9])"_s
               .arg(id, closureDateToJson(startDate), closureDateToJson(endDate), closureOptText(message),
                    blockReservations ? u"true"_s : u"false"_s, blockOnlineOrdering ? u"true"_s : u"false"_s,
                    settings::toString(status), QString::number(impactedReservationsCount),
                    impacted.join(u", "_s));
}

RestoClosure RestoClosure::fromJson(JsonView json) {
    const JsonReader r(json);
    // Absent block flags read as true, as in the struct's own defaults, and an absent count as 0.
    // The status and the impacted list are taken from the raw json and not through the reader,
    // which lets their own functions accept any type. The count is kept as the server gives it and
    // may differ from the size of the list.
    return {.id = r.string("id"),
            .startDate = closureDateFromJson(r.string("start_date")),
            .endDate = closureDateFromJson(r.string("end_date")),
            .message = r.optString("message"),
            .blockReservations = r.optBool("block_reservations").value_or(true),
            .blockOnlineOrdering = r.optBool("block_online_ordering").value_or(true),
            .status = closureStatusFromJson(json["status"]),
            .impactedReservationsCount = closureTruncated(r, "impacted_reservations_count").value_or(0),
            .impactedReservations = closureImpactedFromJson(json["impacted_reservations"])};
}

Json RestoClosure::toJson() const {
    Json impacted = Json::array();
    for (const ClosureImpactedReservation& reservation : impactedReservations) {
        impacted.append(reservation.toJson());
    }
    return Json::object({{"id", id},
                         {"start_date", closureDateToJson(startDate)},
                         {"end_date", closureDateToJson(endDate)},
                         {"message", message},
                         {"block_reservations", blockReservations},
                         {"block_online_ordering", blockOnlineOrdering},
                         {"status", closureStatusWire(status)},
                         {"impacted_reservations_count", impactedReservationsCount},
                         {"impacted_reservations", std::move(impacted)}});
}

size_t qHash(const RestoClosure& closure, size_t seed) {
    // Equal closures must hash alike, but unequal ones may collide: an absent message and an empty
    // one hash the same though == tells them apart, and the impacted list counts by its size
    // alone.
    return qHashMulti(seed, closure.id, closure.startDate, closure.endDate,
                      closure.message.value_or(QString()), closure.blockReservations,
                      closure.blockOnlineOrdering, static_cast<int>(closure.status),
                      closure.impactedReservationsCount, closure.impactedReservations.size());
}

QDate closureDateFromJson(const QString& text) {
    const QString trimmed = text.trimmed();
    // Ten characters can only be a plain day such as "2027-01-02"; other lengths are tried as a
    // date-time. A ten-character text that is no real day, such as "2027-02-30", falls through to
    // the throw.
    if (trimmed.size() == 10) {
        const QDate day = QDate::fromString(trimmed, Qt::ISODate);
        if (day.isValid()) {
            return day;
        }
    } else {
        const QDateTime instant = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (instant.isValid()) {
            // Qt gives a text without zone the local time spec, and its day is kept as written.
            // "2027-01-02T00:30:00+02:00" is 22:30 UTC the evening before and gives 2027-01-01.
            return instant.timeSpec() == Qt::LocalTime ? instant.date() : instant.toUTC().date();
        }
    }
    throw JsonReadError("", "not an ISO 8601 date: " + text.toStdString());
}

QString closureDateToJson(const QDate& day) {
    // Zero padding keeps the width fixed: month 1 becomes "01". A null QDate has 0 for each part
    // and gives "0000-00-00".
    return u"%1-%2-%3"_s.arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

QList<ClosureImpactedReservation> closureImpactedFromJson(JsonView value) {
    QList<ClosureImpactedReservation> out;
    if (!value.isArray()) {
        return out;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const JsonView element = value.at(i);
        if (!element.isObject()) {
            continue;
        }
        // The try sits inside the loop, so one bad reservation does not lose those after it.
        try {
            out.append(ClosureImpactedReservation::fromJson(element));
        } catch (const JsonError&) {
            // An unreadable reservation is only left out.
        }
    }
    return out;
}

QList<RestoClosure> trierParDateDeDebut(QList<RestoClosure> closures) {
    // The list was passed by value, so the caller's own order is untouched. A closure of 1 to 5
    // March comes before one of 1 to 9 March; with both days equal, the stable sort keeps the
    // order received.
    std::stable_sort(closures.begin(), closures.end(), [](const RestoClosure& a, const RestoClosure& b) {
        return a.startDate != b.startDate ? a.startDate < b.startDate : a.endDate < b.endDate;
    });
    return closures;
}

}  // namespace tavik::settings
