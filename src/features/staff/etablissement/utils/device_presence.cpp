/*
 * Turns the time a terminal was last seen into a state and a French label, and gives the longer
 * explanation for each state. Both times are made local first, so that "the same day" means the
 * same day for the reader.
 */
#include "features/staff/etablissement/utils/device_presence.h"

#include "core/utils/date_format.h"

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QString heurePresence(const QDateTime& moment) {
    return moment.toLocalTime().toString(u"HH'h'mm"_s);
}

DevicePresence devicePresenceDepuis(const std::optional<QDateTime>& lastSeenAt, const QDateTime& now) {
    if (!lastSeenAt || !lastSeenAt->isValid()) {
        return {DevicePresenceEtat::jamaisConnecte, u"Jamais connecté"_s};
    }
    const QDateTime seen = lastSeenAt->toLocalTime();
    const QDateTime current = now.toLocalTime();
    // The age is tested before the date: seen at 23h58 and read at 00h01 is 180 s, still online
    // although the day has changed. Exactly 300 s is already offline.
    if (seen.secsTo(current) < 300) {
        return {DevicePresenceEtat::enLigne, u"En ligne • vu à "_s + heurePresence(seen)};
    }
    if (seen.date() == current.date()) {
        return {DevicePresenceEtat::horsLigne, u"Vu à "_s + heurePresence(seen)};
    }
    return {DevicePresenceEtat::horsLigne,
            u"Vu le "_s + formatDateNumeriqueFr(seen.date()) + u" à "_s + heurePresence(seen)};
}

QString explicationPresence(DevicePresenceEtat etat) {
    switch (etat) {
        case DevicePresenceEtat::enLigne:
            return u"L'appareil est relié au serveur : il reçoit les commandes en direct."_s;
        case DevicePresenceEtat::horsLigne:
            return u"Appareil éteint, en veille ou coupé du réseau. Vérifier qu'il est allumé et connecté au Wi-Fi."_s;
        // Leaves the switch for the final return, which also covers a value outside the
        // enumeration.
        case DevicePresenceEtat::jamaisConnecte:
            break;
    }
    return u"Le code de cet appareil n'a encore jamais été saisi sur un terminal : installation à terminer."_s;
}

}  // namespace tavik::etablissement
