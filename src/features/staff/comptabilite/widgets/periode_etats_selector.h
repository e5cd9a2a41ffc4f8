#pragma once

// The period box of the accounting statements: "Période", the first and last day and a chevron;
// a tap opens the date-range picker (midnight to midnight) on the shown days, and a range applied
// there is handed to the page. Closing the picker without applying changes nothing.

#include "features/staff/ventes/widgets/sales_period_selector.h"

#include <QDate>

#include <functional>
#include <memory>

namespace tavik::comptabilite {

class PeriodeEtatsSelector : public ventes::SalesPeriodSelector {
    Q_OBJECT
  public:
    using OnChange = std::function<void(const QDate& debut, const QDate& fin)>;

    PeriodeEtatsSelector(const QDate& debut, const QDate& fin, OnChange onChange, QWidget* parent = nullptr);

    // Shows another period (the page's, once it changed).
    void setPeriode(const QDate& debut, const QDate& fin);

  private:
    PeriodeEtatsSelector(std::shared_ptr<ventes::SalesDateRange> shown, OnChange onChange, QWidget* parent);

    std::shared_ptr<ventes::SalesDateRange> shown_;
};

}  // namespace tavik::comptabilite
