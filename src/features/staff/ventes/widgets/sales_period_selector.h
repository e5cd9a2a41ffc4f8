#pragma once

// The period box in the header of each sales list: "Période", the first and last day (or
// "Sélectionnez" for an open period) and a chevron. A tap opens the date-range picker on the
// current period; a range applied while the box is still shown becomes the list's period.

#include "platform/state/scope.h"
#include "shared/widgets/period_selector.h"

namespace tavik::ventes {

// One box per list, following its period provider.
PeriodSelector* remboursementsPeriodSelector(Scope scope);
PeriodSelector* remisesPeriodSelector(Scope scope);
PeriodSelector* ticketsAdditionPeriodSelector(Scope scope);
PeriodSelector* ticketZPeriodSelector(Scope scope);
PeriodSelector* sessionsCaissePeriodSelector(Scope scope);

}  // namespace tavik::ventes
