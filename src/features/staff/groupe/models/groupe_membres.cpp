#include "features/staff/groupe/models/groupe_membres.h"

#include "core/api/services/etablissements_api.h"
#include "core/utils/json_reader.h"

#include <algorithm>

namespace tavik::groupe {

bool estRoleRattachable(UserRole role) {
    return std::find(kRolesRattachables.begin(), kRolesRattachables.end(), role) != kRolesRattachables.end();
}

UserRole parseUserRole(JsonView value) {
    if (!value.isString()) {
        return UserRole::unknown;
    }
    return userRoleFromWire(value.toString());
}

GroupeMembreLink GroupeMembreLink::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.restoId = r.string("resto_id"), .role = parseUserRole(r["role"])};
}

QString GroupeMembre::nomAffichage() const {
    const QString nom = QString(firstName + u' ' + lastName).trimmed();
    if (!nom.isEmpty()) {
        return nom;
    }
    if (email && !email->trimmed().isEmpty()) {
        return *email;
    }
    return userId;
}

const GroupeMembreLink* GroupeMembre::linkPour(const QString& restoId) const {
    for (const GroupeMembreLink& link : links) {
        if (link.restoId == restoId) {
            return &link;
        }
    }
    return nullptr;
}

GroupeMembre GroupeMembre::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .userId = r.string("user_id"),
        .firstName = r.stringOr("first_name"),
        .lastName = r.stringOr("last_name"),
        .email = r.optString("email"),
        .isActive = r.boolOr("is_active", true),
        .idRestoActif = r.optString("id_resto_actif"),
        .roleGroupe = r.optString("role_groupe"),
        .links = r.listOrEmpty("links", &GroupeMembreLink::fromJson),
    };
}

GroupeMembres GroupeMembres::fromJson(JsonView json) {
    const JsonReader r(json);
    // The group is checked, not kept: the screens take it from the user's establishments.
    (void)r.record("groupe", &groupeInfoFromJson);
    return {.membres = r.listOrEmpty("membres", &GroupeMembre::fromJson)};
}

void trierEtablissementsParNom(QList<GroupeEtablissementRef>& etablissements) {
    std::stable_sort(etablissements.begin(), etablissements.end(),
                     [](const GroupeEtablissementRef& a, const GroupeEtablissementRef& b) {
                         return a.nom.toLower() < b.nom.toLower();
                     });
}

QList<GroupeEtablissementRef> etablissementsDisponibles(const QList<GroupeEtablissementRef>& etablissements,
                                                        const QList<GroupeMembre>& membres,
                                                        const std::optional<QString>& membreId,
                                                        bool roleSeul) {
    if (roleSeul || !membreId) {
        return etablissements;
    }
    const auto membre = std::find_if(membres.begin(), membres.end(),
                                     [&](const GroupeMembre& m) { return m.userId == *membreId; });
    if (membre == membres.end()) {
        return etablissements;
    }
    QList<GroupeEtablissementRef> offerts;
    for (const GroupeEtablissementRef& etablissement : etablissements) {
        if (!membre->linkPour(etablissement.id)) {
            offerts.append(etablissement);
        }
    }
    return offerts;
}

}  // namespace tavik::groupe
