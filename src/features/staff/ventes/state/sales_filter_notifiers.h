#pragma once

// The filters and periods of the sales lists. They live as long as the application, so a list's
// search, page and period survive leaving its page; a change of restaurant sends the paged lists
// back to their first page, keeping everything else.

#include "core/state/paged_filter_notifier.h"
#include "features/staff/ventes/models/sales_filters.h"
#include "platform/state/notifier.h"

namespace tavik::ventes {

class RemboursementsFilterNotifier : public PagedFilterNotifier<RemboursementsFilterState> {
  public:
    RemboursementsFilterState build(Ref& ref) override;
    // The text as typed, first page.
    void setQuery(const QString& text);
    void clear();
};

class RemisesFilterNotifier : public PagedFilterNotifier<RemisesFilterState> {
  public:
    RemisesFilterState build(Ref& ref) override;
    void setQuery(const QString& text);
    // Empties the search, first page; the usage filter stays.
    void clearQuery();
    void setUsageFilter(const QString& status);
};

class TicketsAdditionFilterNotifier : public PagedFilterNotifier<TicketsAdditionFilterState> {
  public:
    TicketsAdditionFilterState build(Ref& ref) override;
    void setQuery(const QString& text);
    void clear();
};

class SessionsCaisseFilterNotifier : public PagedFilterNotifier<SessionsCaisseFilterState> {
  public:
    SessionsCaisseFilterState build(Ref& ref) override;
    // None: every status; first page.
    void setStatut(const std::optional<QString>& statut);
};

// Not paged and not reset by a change of restaurant.
class TicketsZFilterNotifier : public Notifier<TicketsZFilterState> {
  public:
    TicketsZFilterState build(Ref& ref) override;
    void setQuery(const QString& text);
    void clear();
};

// The refunds period starts on this business month (days from 06:00), computed once.
class RemboursementsDateRangeNotifier : public Notifier<RemboursementsDateRange> {
  public:
    RemboursementsDateRange build(Ref& ref) override;
    void setRange(const QDate& start, const QDate& end);
};

class RemisesDateRangeNotifier : public Notifier<RemisesDateRange> {
  public:
    RemisesDateRange build(Ref& ref) override;
    void setRange(const QDate& start, const QDate& end);
};

class TicketsAdditionDateRangeNotifier : public Notifier<TicketsAdditionDateRange> {
  public:
    TicketsAdditionDateRange build(Ref& ref) override;
    void setRange(const QDate& start, const QDate& end);
};

class SessionsCaisseDateRangeNotifier : public Notifier<SessionsCaisseDateRange> {
  public:
    SessionsCaisseDateRange build(Ref& ref) override;
    void setRange(const QDate& start, const QDate& end);
};

// Only sets the period: the Z tickets list has no pages.
class TicketsZDateRangeNotifier : public Notifier<TicketsZDateRange> {
  public:
    TicketsZDateRange build(Ref& ref) override;
    void setRange(const QDate& start, const QDate& end);
};

extern const NotifierProvider<RemboursementsFilterNotifier> remboursementsFilterProvider;
extern const NotifierProvider<RemisesFilterNotifier> remisesFilterProvider;
extern const NotifierProvider<TicketsAdditionFilterNotifier> ticketsAdditionFilterProvider;
extern const NotifierProvider<SessionsCaisseFilterNotifier> sessionsCaisseFilterProvider;
extern const NotifierProvider<TicketsZFilterNotifier> ticketsZFilterProvider;
extern const NotifierProvider<RemboursementsDateRangeNotifier> remboursementsDateRangeProvider;
extern const NotifierProvider<RemisesDateRangeNotifier> remisesDateRangeProvider;
extern const NotifierProvider<TicketsAdditionDateRangeNotifier> ticketsAdditionDateRangeProvider;
extern const NotifierProvider<SessionsCaisseDateRangeNotifier> sessionsCaisseDateRangeProvider;
extern const NotifierProvider<TicketsZDateRangeNotifier> ticketsZDateRangeProvider;

}  // namespace tavik::ventes
