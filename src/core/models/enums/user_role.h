#pragma once

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringView>

namespace tavik {

// The role of a staff user in the current restaurant.
enum class UserRole {
    patron,
    admin,
    manager,
    serveur,
    barman,
    caissier,
    cuisinier,
    respSalle,
    autre,
    unknown
};

inline constexpr WireName<UserRole> kUserRoleWire[] = {
    {UserRole::patron, "PATRON"},       {UserRole::admin, "ADMIN"},          {UserRole::manager, "MANAGER"},
    {UserRole::serveur, "SERVEUR"},     {UserRole::barman, "BARMAN"},        {UserRole::caissier, "CAISSIER"},
    {UserRole::cuisinier, "CUISINIER"}, {UserRole::respSalle, "RESP_SALLE"}, {UserRole::autre, "AUTRE"},
    {UserRole::unknown, "UNKNOWN"},
};

// The wire string, what requests send when they name a role ("RESP_SALLE").
QString wireCode(UserRole role);
// The French display text ("Responsable de salle"; "Opérateur" for an unknown role).
QString label(UserRole role);
// Any string this client does not know reads as `unknown`.
UserRole userRoleFromWire(QStringView wire);

// A WebSocket channel a user or a terminal may listen to.
enum class WsChannel { cuisine, bar, service };

inline constexpr WireName<WsChannel> kWsChannelWire[] = {
    {WsChannel::cuisine, "CUISINE"},
    {WsChannel::bar, "BAR"},
    {WsChannel::service, "SERVICE"},
};

QString wireCode(WsChannel channel);

}  // namespace tavik
