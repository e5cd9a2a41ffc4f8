#pragma once

// Whether a terminal is connected now, told from the last time the server saw it, and worded for
// staff. Worked out each time it is shown: nothing redraws it as time passes.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::etablissement {

enum class DevicePresenceEtat { enLigne, horsLigne, jamaisConnecte };

struct DevicePresence {
    DevicePresenceEtat etat = DevicePresenceEtat::jamaisConnecte;
    QString label;
    bool operator==(const DevicePresence&) const = default;
};

// Seen less than 300 s before `now` (or later than now): online, "En ligne • vu à 08h09"; seen
// earlier the same local day: "Vu à 08h09"; otherwise "Vu le 16/12/2026 à 23h50"; never seen:
// "Jamais connecté".
DevicePresence devicePresenceDepuis(const std::optional<QDateTime>& lastSeenAt, const QDateTime& now);

// "08h09", the local time of day.
QString heurePresence(const QDateTime& moment);

// The explanation under the presence line on the terminal page.
QString explicationPresence(DevicePresenceEtat etat);

}  // namespace tavik::etablissement
