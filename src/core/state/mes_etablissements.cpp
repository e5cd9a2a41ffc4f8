/*
 * Decides from the loaded list first, then from the group's own count, where a missing count reads
 * as 0.
 */
#include "core/state/mes_etablissements.h"

namespace tavik {

bool switcherVisibleFor(const MesEtablissements& mes) {
    if (mes.etablissements.size() > 1) {
        return true;
    }
    const std::optional<GroupeInfo>& groupe = mes.groupe;
    return groupe && groupe->monRoleGroupe && groupe->nbEtablissements.value_or(0) > 1;
}

}  // namespace tavik
