#pragma once

// The period box in the header of each sales list: "Période", the first and last day (or
// "Sélectionnez" for an open period) and a chevron. A tap opens the date-range picker on the
// current period; a range applied while the box is still shown becomes the list's period.

#include "features/staff/ventes/models/sales_filters.h"
#include "platform/state/scope.h"
#include "shared/widgets/period_selector.h"

#include <functional>

namespace tavik::ventes {

// The shared period box read from and applied to a period of days.
class SalesPeriodSelector : public PeriodSelector {
    Q_OBJECT
  public:
    using ReadDays = std::function<SalesDateRange()>;
    using ApplyDays = std::function<void(const QDate&, const QDate&)>;

    SalesPeriodSelector(ReadDays read, ApplyDays apply, ConventionJournee convention,
                        QWidget* parent = nullptr);
};

// One box per list, following its period provider.
SalesPeriodSelector* remboursementsPeriodSelector(Scope scope);
SalesPeriodSelector* remisesPeriodSelector(Scope scope);
SalesPeriodSelector* ticketsAdditionPeriodSelector(Scope scope);
SalesPeriodSelector* ticketZPeriodSelector(Scope scope);
SalesPeriodSelector* sessionsCaissePeriodSelector(Scope scope);

}  // namespace tavik::ventes
