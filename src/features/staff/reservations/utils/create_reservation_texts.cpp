/*
 * Builds the French wording and the small display choices of the booking creation form: durations,
 * slot groups, date labels, the recap line, the toast shown after creation and the label of tables
 * picked on the map. The functions keep no state; each works from its arguments, and those that
 * depend on today or now receive it. Times are converted to the device's local zone before being
 * shown or named.
 */
#include "features/staff/reservations/utils/create_reservation_texts.h"

#include "core/utils/money.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/utils/placement_texts.h"

#include <algorithm>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// The largest gap between two neighbouring slots of one group, itself included.
constexpr qint64 kSlotGroupGapMinutes = 90;

const QStringList& weekdaysShort() {
    static const QStringList names = {u"lun."_s, u"mar."_s, u"mer."_s, u"jeu."_s,
                                      u"ven."_s, u"sam."_s, u"dim."_s};
    return names;
}

const QStringList& monthsShort() {
    static const QStringList names = {u"janv."_s, u"févr."_s, u"mars"_s,  u"avr."_s, u"mai"_s,  u"juin"_s,
                                      u"juil."_s, u"août"_s,  u"sept."_s, u"oct."_s, u"nov."_s, u"déc."_s};
    return names;
}

}  // namespace

QString formatReservationMinutes(int minutes) {
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0) {
        return QString::number(rest) + u"min"_s;
    }
    if (rest == 0) {
        return QString::number(hours) + u"h"_s;
    }
    // Minutes are padded to two digits: 65 gives "1h05". The cases above cover 45 as "45min" and
    // 120 as "2h".
    return u"%1h%2"_s.arg(hours).arg(rest, 2, 10, QLatin1Char('0'));
}

QString reservationHourLabel(const QDateTime& moment) {
    const QTime local = moment.toLocalTime().time();
    return u"%1h%2"_s.arg(local.hour()).arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString reservationWeekdayShort(const QDate& day) {
    // QDate numbers days from 1 (Monday) to 7, hence the minus one. An invalid date has day 0, and
    // value() then returns an empty string where operator[] would be out of range.
    return weekdaysShort().value(day.dayOfWeek() - 1);
}

QString createReservationRecapText(const CreateReservationFormState& form) {
    QStringList parts;
    // The plural starts at two, as French requires. A full line reads "4 couverts · ven. 20 ·
    // 19h30 · À placer".
    parts << u"%1 couvert%2"_s.arg(form.partySize).arg(form.partySize >= 2 ? u"s"_s : QString());
    parts << reservationWeekdayShort(form.date) + u' ' + QString::number(form.date.day());
    parts << (form.slotAt ? reservationHourLabel(*form.slotAt) : QString());
    if (form.selectedTableIds.isEmpty()) {
        parts << u"À placer"_s;
    } else if (form.selectedUnitLabel) {
        parts << *form.selectedUnitLabel;
    } else {
        const qsizetype n = form.selectedTableIds.size();
        parts << u"%1 table%2"_s.arg(n).arg(n >= 2 ? u"s"_s : QString());
    }
    return parts.join(u" · "_s);
}

QList<DurationChoice> durationChoices(std::optional<int> automatic, std::optional<int> chosen) {
    QList<DurationChoice> choices;
    // Decides whether the automatic duration needs a choice of its own or coincides with a
    // standard one, so that it is not listed twice.
    const bool standardAuto =
        automatic && std::find(std::begin(kStandardDurations), std::end(kStandardDurations), *automatic) !=
                         std::end(kStandardDurations);
    // Placed first and selected while nothing is chosen. It carries no minutes, which leaves the
    // duration automatic instead of fixing it at today's figure.
    if (automatic && !standardAuto) {
        choices.append({formatReservationMinutes(*automatic) + u" (auto)"_s, !chosen, std::nullopt});
    }
    for (int minutes : kStandardDurations) {
        // An explicit choice wins over the automatic duration. With neither, nothing is selected,
        // because an empty optional equals no number.
        const bool selected = chosen ? *chosen == minutes : automatic == minutes;
        const bool isAutomatic = automatic == minutes;
        // A standard duration that is also the automatic one carries no minutes either: if 90 is
        // both, picking it returns to automatic.
        choices.append({formatReservationMinutes(minutes), selected,
                        isAutomatic ? std::nullopt : std::optional<int>(minutes)});
    }
    return choices;
}

QList<SlotGroup> groupReservationSlots(QList<DayAvailabilitySlot> slots) {
    // The grouping below compares a slot with the previous one only, so the list must be in time
    // order. It was taken by value, which leaves the caller's order untouched, and slots at the
    // same time keep their relative order.
    std::stable_sort(
        slots.begin(), slots.end(),
        [](const DayAvailabilitySlot& a, const DayAvailabilitySlot& b) { return a.slotAt < b.slotAt; });
    QList<SlotGroup> groups;
    for (const DayAvailabilitySlot& slot : slots) {
        // The gap is measured from the group's latest slot, not its first, so a group can span far
        // more than 90 minutes. With 12:00, 12:30, 13:30 and 19:00, the first three stay together
        // and the 330-minute gap opens a second group.
        if (!groups.isEmpty() &&
            groups.last().slots.last().slotAt.secsTo(slot.slotAt) / 60 <= kSlotGroupGapMinutes) {
            groups.last().slots.append(slot);
        } else {
            groups.append({QString(), {slot}});
        }
    }
    // A single group keeps its empty heading, as there is nothing to tell it apart from.
    if (groups.size() >= 2) {
        for (SlotGroup& group : groups) {
            group.heading = slotGroupName(group.slots.first().slotAt).toUpper();
        }
    }
    return groups;
}

QString slotGroupName(const QDateTime& firstSlot) {
    // Whole hours are compared, so each limit includes its last minute: 10:59 is "Matin", 11:00
    // "Midi", 14:59 still "Midi", 15:00 "Après-midi" and 18:00 "Soir".
    const int hour = firstSlot.toLocalTime().time().hour();
    if (hour <= 10) {
        return u"Matin"_s;
    }
    if (hour <= 14) {
        return u"Midi"_s;
    }
    if (hour <= 17) {
        return u"Après-midi"_s;
    }
    return u"Soir"_s;
}

bool slotIsTappable(const DayAvailabilitySlot& slot) {
    // Full and saturated slots stay tappable; slotNeedsForce marks them as needing an override.
    return slot.status != ReservationSlotStatus::ferme && slot.status != ReservationSlotStatus::passe;
}

std::optional<QString> slotChipDetail(const DayAvailabilitySlot& slot) {
    if (slot.status == ReservationSlotStatus::complet) {
        // The slot's own reason takes precedence over the generic word.
        return slot.reason.value_or(u"Complet"_s);
    }
    if (slot.status == ReservationSlotStatus::sature) {
        return slot.reason.value_or(u"Saturé"_s);
    }
    return std::nullopt;
}

bool slotNeedsForce(const DayAvailabilitySlot& slot) {
    return slot.status == ReservationSlotStatus::sature || slot.status == ReservationSlotStatus::complet;
}

QString dateRailLabel(const QDate& day, const QDate& today) {
    if (day == today) {
        return u"Aujourd'hui"_s;
    }
    // addDays carries over month ends, so on 31 March the label "Demain" falls on 1 April.
    if (day == today.addDays(1)) {
        return u"Demain"_s;
    }
    return reservationWeekdayShort(day) + u' ' + QString::number(day.day());
}

QString dateRailFullLabel(const QDate& day) {
    return reservationWeekdayShort(day) + u' ' + QString::number(day.day()) + u' ' +
           monthsShort().value(day.month() - 1);
}

QString holdLinkTtlLabel(int minutes) {
    // Hours are used only when they come out even: 90 stays "90 minutes", while 120 becomes "2
    // heures".
    if (minutes < 60 || minutes % 60 != 0) {
        return QString::number(minutes) + u" minutes"_s;
    }
    if (minutes == 60) {
        return u"1 heure"_s;
    }
    return QString::number(minutes / 60) + u" heures"_s;
}

QString holdLinkSwitchLine(double amount, int ttlMinutes) {
    return formatPriceDoubleToFrench(amount, true) +
           u" — le client confirme depuis son téléphone. La table est tenue "_s +
           holdLinkTtlLabel(ttlMinutes) + u", puis la réservation expire."_s;
}

CreationToast creationToastFor(const Reservation& created, const QDateTime& now) {
    // Checked before the status, because a booking whose link was skipped could otherwise end in
    // the plain success below and staff would not learn that no imprint was asked. An empty reason
    // counts as none.
    if (created.holdLinkSkippedReason && !created.holdLinkSkippedReason->isEmpty()) {
        QString description;
        if (*created.holdLinkSkippedReason == u"TOO_LATE") {
            description =
                u"Le lien d'empreinte n'a pas été envoyé : le créneau est trop proche. La réservation "
                u"est créée sans empreinte."_s;
        } else if (*created.holdLinkSkippedReason == u"NOT_AVAILABLE") {
            description =
                u"Le lien d'empreinte n'a pas été envoyé : l'encaissement en ligne n'est pas "
                u"disponible. La réservation est créée sans empreinte."_s;
        } else {
            // A reason this code does not know still gives the warning, without stating a cause.
            description =
                u"Le lien d'empreinte n'a pas été envoyé. La réservation est créée sans empreinte."_s;
        }
        return {CreationToastKind::warning, u"Réservation créée sans empreinte"_s, description, false};
    }
    // Besides choosing the plain message, this guarantees that holdLink is set before it is
    // dereferenced.
    if (created.status != ReservationStatus::pendingCard || !created.holdLink) {
        return {CreationToastKind::success, u"Réservation créée"_s, std::nullopt, false};
    }
    const ReservationHoldLink& link = *created.holdLink;
    // Copying is offered only with a non-empty address, and in all three outcomes below, whatever
    // became of the SMS.
    const bool copy = link.url.has_value() && !link.url->isEmpty();
    if (holdLinkSmsFailed(link)) {
        return {CreationToastKind::warning, u"Réservation créée, SMS non envoyé"_s,
                u"Ouvrez la réservation pour renvoyer le lien."_s, copy};
    }
    if (link.smsStatus == u"SENT") {
        return {CreationToastKind::success, u"Lien envoyé par SMS"_s,
                u"La table est tenue jusqu'à "_s + holdLinkDeadlineLabel(link.expiresAt, now) +
                    u". La réservation se confirmera dès que le client aura enregistré sa carte."_s,
                copy};
    }
    // The SMS is neither failed nor reported as sent, so the text claims nothing about it.
    return {CreationToastKind::success, u"Réservation créée"_s, std::nullopt, copy};
}

bool createdWithFailedSmsLink(const Reservation& created) {
    // The same failure and address tests as the toast, but without looking at the status or the
    // skip reason.
    return created.holdLink && holdLinkSmsFailed(*created.holdLink) && created.holdLink->url &&
           !created.holdLink->url->isEmpty();
}

MapPlacement placementFromMapSelection(const QStringList& picked,
                                       const std::optional<SlotSuggestions>& suggestions) {
    // Without suggestions there are no table numbers to build a label from, so the picks are
    // returned in the order given.
    if (!suggestions) {
        return {picked, std::nullopt};
    }
    for (const ReservationUnitSuggestion& suggestion : suggestions->suggestions) {
        // A pick that matches a proposed unit takes that unit's id order and label, as if the
        // proposal itself had been chosen.
        if (sameTableIds(suggestion.unit.tableIds, picked)) {
            return {suggestion.unit.tableIds, suggestion.unit.label};
        }
    }
    const auto numeroOf = [&suggestions](const QString& id) -> std::optional<int> {
        for (const ReservationTableState& table : suggestions->tablesState) {
            if (table.tableId == id) {
                return table.numero;
            }
        }
        return std::nullopt;
    };
    QStringList ordered = picked;
    std::stable_sort(ordered.begin(), ordered.end(), [&numeroOf](const QString& a, const QString& b) {
        const std::optional<int> na = numeroOf(a);
        const std::optional<int> nb = numeroOf(b);
        return na && nb && *na < *nb;
    });
    QStringList numbers;
    for (const QString& id : ordered) {
        // The label is all or nothing: one table without a known number drops it, since a partial
        // list would misstate the placement.
        const std::optional<int> numero = numeroOf(id);
        if (!numero) {
            return {ordered, std::nullopt};
        }
        numbers << QString::number(*numero);
    }
    if (numbers.size() == 1) {
        return {ordered, u"Table "_s + numbers.first()};
    }
    // Picking tables 7 and 5, both with known numbers, gives "Tables 5 + 7".
    return {ordered, u"Tables "_s + numbers.join(u" + "_s)};
}

}  // namespace tavik::reservations
