#pragma once

// The status of a purchase order and its wire text.

#include "core/utils/json.h"

#include <QString>

namespace tavik::achats {

enum class BonCommandeStatut { brouillon, envoyee, recuePartiellement, recue, annulee };

// "BROUILLON", "ENVOYEE", "RECUE_PARTIELLEMENT", "RECUE" or "ANNULEE".
QString bonCommandeStatutWire(BonCommandeStatut statut);
// The exact wire text (case-sensitive). Missing, null or unknown fails with std::invalid_argument
// listing the five texts: a status is never guessed.
BonCommandeStatut bonCommandeStatutFromJson(JsonView value);
// "BonCommandeStatut.recuePartiellement": the status in the records' text forms.
QString toString(BonCommandeStatut statut);

}  // namespace tavik::achats
