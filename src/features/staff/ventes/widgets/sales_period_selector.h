#pragma once

// The period box in the header of each sales list: "Période", the first and last day (or
// "Sélectionnez" for an open period) and a chevron. A tap opens the date-range picker on the
// current period; a range applied while the box is still shown becomes the list's period.

#include "core/utils/business_day.h"
#include "features/staff/ventes/models/sales_filters.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik::ventes {

class SalesPeriodSelector : public QWidget {
    Q_OBJECT
  public:
    using ReadRange = std::function<SalesDateRange()>;
    using ApplyRange = std::function<void(const QDate&, const QDate&)>;

    SalesPeriodSelector(ReadRange read, ApplyRange apply, ConventionJournee convention,
                        QWidget* parent = nullptr);

    // Shows the period as it is now.
    void refresh();
    QString periodText() const;
    // Opens the picker, as a tap does.
    void openPicker();
    // The days in the primary colour (the accounting statements' period box).
    void showDaysInPrimaryColour();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ReadRange read_;
    ApplyRange apply_;
    ConventionJournee convention_;
    QLabel* period_;
};

// One box per list, following its period provider.
SalesPeriodSelector* remboursementsPeriodSelector(Scope scope);
SalesPeriodSelector* remisesPeriodSelector(Scope scope);
SalesPeriodSelector* ticketsAdditionPeriodSelector(Scope scope);
SalesPeriodSelector* ticketZPeriodSelector(Scope scope);
SalesPeriodSelector* sessionsCaissePeriodSelector(Scope scope);

}  // namespace tavik::ventes
