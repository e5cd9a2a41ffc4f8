#include "features/staff/achats/bc/models/bon_commande.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

namespace {

enum class BonCommandeWireStatut { brouillon, envoyee, recuePartiellement, recue, annulee };

constexpr WireName<BonCommandeWireStatut> kBonCommandeStatuts[] = {
    {BonCommandeWireStatut::brouillon, "BROUILLON"},
    {BonCommandeWireStatut::envoyee, "ENVOYEE"},
    {BonCommandeWireStatut::recuePartiellement, "RECUE_PARTIELLEMENT"},
    {BonCommandeWireStatut::recue, "RECUE"},
    {BonCommandeWireStatut::annulee, "ANNULEE"},
};

}  // namespace

BonCommande BonCommande::fromJson(JsonView json) {
    const JsonReader r(json);
    const BonCommandeWireStatut statut = r.enumValue("statut", kBonCommandeStatuts);
    return {.id = r.string("id"),
            .numero = r.string("numero"),
            .statut = enumWireText(kBonCommandeStatuts, statut)};
}

}  // namespace tavik::achats
