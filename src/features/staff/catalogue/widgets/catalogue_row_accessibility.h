#pragma once

// A catalogue row to assistive tools: the row (its name and price), and the switch and the more
// button it paints as elements of their own, each with its name, role, state, place and action,
// as the widgets they stand for would show them.

#include "features/staff/catalogue/widgets/catalogue_item_row.h"

namespace tavik::catalogue {

// Makes the rows answer as above; once is enough, more calls do nothing.
void installCatalogueRowAccessibility();
// The place of a part among the row's accessible children; -1 for none.
int catalogueRowChildIndex(CatalogueItemRow::Part part);

}  // namespace tavik::catalogue
