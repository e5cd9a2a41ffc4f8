#pragma once

// The members of a group: staff users attached ("rattachés") to establishments of the group, one
// role per establishment, each with an optional group role. A member has at most one link per
// establishment; the establishment's id names the link.

#include "core/models/enums/user_role.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tavik::groupe {

// The roles a link can be created with or changed to, in the order the form offers them. The
// administrator role in particular is never given through a link.
inline constexpr std::array<UserRole, 7> kRolesRattachables{
    UserRole::patron,   UserRole::manager,   UserRole::serveur, UserRole::barman,
    UserRole::caissier, UserRole::cuisinier, UserRole::autre,
};
bool estRoleRattachable(UserRole role);

// A role as the server writes it; anything but a known wire string (another case, a number,
// null) reads as unknown.
UserRole parseUserRole(JsonView value);

struct GroupeMembreLink {
    QString restoId;
    UserRole role = UserRole::unknown;

    static GroupeMembreLink fromJson(JsonView json);
};

struct GroupeMembre {
    QString userId;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    // False for a deactivated account.
    bool isActive = true;
    // The establishment where the member currently works.
    std::optional<QString> idRestoActif;
    // "PROPRIETAIRE", "SUPERVISEUR" or another code; none without a group role.
    std::optional<QString> roleGroupe;
    QList<GroupeMembreLink> links;

    // The name every group screen shows: first and last name, else the e-mail, else the user id.
    QString nomAffichage() const;
    // The link to that establishment, if any.
    const GroupeMembreLink* linkPour(const QString& restoId) const;

    static GroupeMembre fromJson(JsonView json);
};

struct GroupeMembres {
    // In the server's order.
    QList<GroupeMembre> membres;

    static GroupeMembres fromJson(JsonView json);
};

// One establishment of the group as the access page lists it.
struct GroupeEtablissementRef {
    QString id;
    QString nom;

    bool operator==(const GroupeEtablissementRef&) const = default;
};

// By name, ignoring case (lower-cased names compared code unit by code unit).
void trierEtablissementsParNom(QList<GroupeEtablissementRef>& etablissements);

// The establishments the attach form offers for a member: in role-only mode, without a member or
// for a member not in the list, all of them; otherwise those where the member has no link yet.
QList<GroupeEtablissementRef> etablissementsDisponibles(const QList<GroupeEtablissementRef>& etablissements,
                                                        const QList<GroupeMembre>& membres,
                                                        const std::optional<QString>& membreId,
                                                        bool roleSeul);

}  // namespace tavik::groupe
