#pragma once

// The establishments the signed-in user can reach, with their multi-site group. Only the fields
// the application reads so far; reading them from the server's answer comes with the
// establishments API.

#include "core/models/enums/user_role.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik {

// One establishment the user is linked to.
struct EtablissementLien {
    QString restoId{};
    QString nom{};
    UserRole role = UserRole::unknown;
    bool isActive = false;
    std::optional<QString> ville{};

    bool operator==(const EtablissementLien&) const = default;
};

// The multi-site group of the user's establishments.
struct GroupeInfo {
    QString id{};
    QString nom{};
    // The user's role in the group as the server's code ("PROPRIETAIRE", "SUPERVISEUR"...).
    std::optional<QString> monRoleGroupe{};
    std::optional<qint64> nbEtablissements{};

    bool operator==(const GroupeInfo&) const = default;
};

struct MesEtablissements {
    QList<EtablissementLien> etablissements{};
    std::optional<GroupeInfo> groupe{};

    bool operator==(const MesEtablissements&) const = default;
};

// Whether the establishment switcher is shown: more than one establishment, or a group in which
// the user has a role and which counts more than one establishment.
bool switcherVisibleFor(const MesEtablissements& mes);

}  // namespace tavik
