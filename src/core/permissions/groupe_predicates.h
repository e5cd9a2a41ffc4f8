#pragma once

// Who may see the group's pages. A group role is a plain code compared exactly: "PROPRIETAIRE"
// reads the group view and manages access, "SUPERVISEUR" reads only; any other value, or none,
// admits nothing. The router and the pages both ask.

#include "core/state/mes_etablissements.h"

#include <QString>

#include <optional>

namespace tavik::groupe {

inline constexpr char16_t kRoleGroupeProprietaire[] = u"PROPRIETAIRE";
inline constexpr char16_t kRoleGroupeSuperviseur[] = u"SUPERVISEUR";

bool peutLireGroupe(const std::optional<QString>& roleGroupe);
bool peutGererAccesGroupe(const std::optional<QString>& roleGroupe);
// The switcher is shown to this user and the group role allows the view (the access page).
bool peutAccederVueGroupe(const MesEtablissements& mes);
bool peutAccederMatriceAcces(const MesEtablissements& mes);

}  // namespace tavik::groupe
