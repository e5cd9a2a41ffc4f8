#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

namespace tavik {

// Whether a product is already chosen in a section of the menu payload being composed: a list
// with one object per section, its id under "id_section" and the chosen products under
// "produits", each an object with its id under "id_produit". Ids compare by their text form (a
// string as written, a number as its JSON text: 12 matches "12"). Only the first section with the
// id is looked at; a payload that is not a list, elements that are not objects and a "produits"
// that is not a list count as empty.
bool isProductInMenuPayload(const QString& sectionId, const QString& productId, JsonView payload);

// True when the preparation screen's item groups at least one order line and every one of its
// lines is selected.
bool isOrderItemSelected(const QStringList& lineIds, const QStringList& selectedLineIds);

}  // namespace tavik
