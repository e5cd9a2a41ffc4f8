#include "features/staff/achats/factures/models/facture.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

Facture Facture::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .montantTtc = r.optDecimalText("montant_ttc").value_or(QStringLiteral("0")),
        .statut = r.string("statut"),
        .statutPaiement = r.string("statut_paiement"),
    };
}

}  // namespace tavik::achats
