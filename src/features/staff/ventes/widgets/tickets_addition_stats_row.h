#pragma once

#include "features/staff/ventes/models/sales_filters.h"
#include "features/staff/ventes/models/ticket_addition.h"

#include <QWidget>

#include <optional>

namespace tavik::ventes {

// The figures of the bill tickets over the page's period, in wrapping cards: "TOTAL TICKETS",
// "TOTAL CA TTC", "TICKET MOYEN" and, except on a phone, "TICKETS AVEC REMISE"; each card shows the
// period's first and last day under its value ("—" for an open end). Without statistics (none yet,
// loading, failed) the figures read zero.
class TicketsAdditionStatsRow : public QWidget {
    Q_OBJECT
  public:
    TicketsAdditionStatsRow(const std::optional<TicketAdditionStats>& stats, const SalesDateRange& range,
                            bool mobile, QWidget* parent = nullptr);
};

}  // namespace tavik::ventes
