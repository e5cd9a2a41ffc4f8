#pragma once

// The manual sale form's text fields, declared once: each row is the key the sale's request
// sends (declared beside it), its caption, its check and limits, and the text it starts with from
// the sale it corrects. The VAT amount's check reads the mechanism chosen: under any mechanism but
// a sale in France, a VAT amount that is not zero is refused. A new field of the manual sale is
// one row here and its key beside the request.

#include "core/forms/field_spec.h"
#include "features/admin/editeur/models/editeur_enums.h"
#include "features/admin/editeur/models/editeur_vente_manuelle.h"

#include <QList>

#include <functional>

namespace tavik::editeur {

QList<FieldSpec<EditeurVenteManuelle>> champsVenteManuelle(std::function<EditeurMecanismeVente()> mecanisme);

// The sale a new form starts from: no label nor amounts, a rate of 20 %.
EditeurVenteManuelle nouvelleVenteManuelle();

}  // namespace tavik::editeur
