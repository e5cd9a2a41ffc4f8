#pragma once

// What the sales pages show: one page of each list for the current restaurant, period and filter
// (dropped with the page), the bill tickets' statistics, the Z tickets filtered locally, and one
// discount, Z ticket or cash session read by id.

#include "core/models/session_caisse.h"
#include "core/utils/business_day.h"
#include "features/staff/ventes/models/remboursement.h"
#include "features/staff/ventes/models/remise.h"
#include "features/staff/ventes/models/sales_filters.h"
#include "features/staff/ventes/models/ticket_addition.h"
#include "features/staff/ventes/models/ticket_z.h"
#include "platform/state/state.h"

#include <QList>

#include <optional>

namespace tavik::ventes {

// The bounds of a period of business days: the first day at 06:00 to the day after the last at
// 06:00, with their UTC offsets; none for an open period.
BornesQuery bornesCommerciales(const SalesDateRange& range);

// The rows whose number, operator and till, joined by blanks and lower-cased, hold the trimmed
// lower-cased query; all of them for a blank query.
QList<TicketZListItem> filtrerTicketsZ(const QList<TicketZListItem>& items, const QString& query);

extern const FutureProvider<RemboursementListResponse> remboursementsListProvider;
extern const FutureProvider<RemiseListResponse> remisesListProvider;
extern const FutureProvider<TicketAdditionListResponse> ticketsAdditionListProvider;
extern const FutureProvider<std::optional<TicketAdditionStats>> ticketsAdditionStatsProvider;
extern const FutureProvider<QList<TicketZListItem>> ticketsZListProvider;
extern const Provider<AsyncValue<QList<TicketZListItem>>> filteredTicketsZProvider;
extern const FutureProvider<SessionCaisseListResponse> sessionsCaisseListProvider;

extern const FutureProviderFamily<Remise, QString> remiseDetailProvider;
extern const FutureProviderFamily<TicketZ, QString> ticketZDetailProvider;
extern const FutureProviderFamily<SessionCaisse, QString> sessionCaisseDetailProvider;

}  // namespace tavik::ventes
