/*
 * Loads the sales lists for the restaurant, period and filter in force, and single records by id.
 * A list provider first asks currentResto for the restaurant and, without one, gives an empty
 * result and sends nothing. Otherwise it watches its period and, where the server applies one, its
 * filter, turns the period into text bounds and awaits one API call. Since these inputs are
 * watched, a change to one of them runs the provider again. The Z tickets take a second step: they
 * are fetched by period alone, then filteredTicketsZProvider applies the typed search in memory.
 */
#include "features/staff/ventes/state/sales_list_providers.h"

#include "core/api/services/caisse_api.h"
#include "core/api/services/service_providers.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/ventes/data/ventes_api.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"

namespace tavik::ventes {

namespace {

// The limit put in the empty answers built here without a server call, so that they still carry a
// page size; their other fields keep their defaults.
constexpr qint64 kEmptyPageLimit = 50;

// Folds a missing and an empty restaurant id into none, so that callers have one case to test. The
// id is watched on behalf of the calling provider, which therefore runs again once a restaurant is
// chosen.
std::optional<QString> currentResto(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return std::nullopt;
    }
    return restoId;
}

}  // namespace

BornesQuery bornesCommerciales(const SalesDateRange& range) {
    // This return must stay ahead of the dereferences below, which need both ends of the period.
    if (!range.isSet()) {
        return {};
    }
    // For 3 to 5 March the bounds are 3 March 06:00 and 6 March 06:00, so a sale made at 02:00 on
    // the 6th still falls in the period.
    const PlageHoraire bornes = bornesHoraires(*range.start, *range.end, ConventionJournee::commerciale6h);
    return {isoAvecOffset(bornes.debut), isoAvecOffset(bornes.fin)};
}

QList<TicketZListItem> filtrerTicketsZ(const QList<TicketZListItem>& items, const QString& query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return items;
    }
    QList<TicketZListItem> kept;
    for (const TicketZListItem& item : items) {
        // The three fields are searched as one text, so a query may run across two of them: "12
        // pa" finds number "Z12" with operator "Paul". A missing operator or till adds only its
        // blank.
        const QString haystack = QString(item.numeroTicketZ + u' ' + item.operateurNom.value_or(QString()) +
                                         u' ' + item.deviceName.value_or(QString()))
                                     .toLower();
        if (haystack.contains(needle)) {
            kept.append(item);
        }
    }
    return kept;
}

const FutureProvider<RemboursementListResponse> remboursementsListProvider{
    "remboursementsListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<RemboursementListResponse> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return RemboursementListResponse{.limit = kEmptyPageLimit};
        }
        const BornesQuery bornes = bornesCommerciales(ref.watch(remboursementsDateRangeProvider));
        // The filter holds both the search text and the offset, so a new search or a turn of page
        // sends a new request. The watches come before the co_await, so one request is built from
        // a single set of restaurant, period and filter.
        const RemboursementsFilterState filter = ref.watch(remboursementsFilterProvider);
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        co_return co_await api->searchRemboursements(*restoId, bornes.debut, bornes.fin, filter.offset,
                                                     filter.searchQuery);
    }};

const FutureProvider<RemiseListResponse> remisesListProvider{
    "remisesListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<RemiseListResponse> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return RemiseListResponse{.limit = kEmptyPageLimit};
        }
        const BornesQuery bornes = bornesCommerciales(ref.watch(remisesDateRangeProvider));
        const RemisesFilterState filter = ref.watch(remisesFilterProvider);
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        // The search and the usage filter go to the server along with the offset; applied here,
        // after the fetch, they would leave pages short of rows.
        co_return co_await api->searchRemises(*restoId, bornes.debut, bornes.fin, filter.offset,
                                              filter.searchQuery, filter.usageFilter);
    }};

const FutureProvider<TicketAdditionListResponse> ticketsAdditionListProvider{
    "ticketsAdditionListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<TicketAdditionListResponse> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return TicketAdditionListResponse{.limit = kEmptyPageLimit};
        }
        const BornesQuery bornes = bornesCommerciales(ref.watch(ticketsAdditionDateRangeProvider));
        // The period is shared with the statistics below, but the filter is watched for the list
        // alone.
        const TicketsAdditionFilterState filter = ref.watch(ticketsAdditionFilterProvider);
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        co_return co_await api->listTicketsAddition(*restoId, bornes.debut, bornes.fin, filter.offset,
                                                    filter.searchQuery);
    }};

// Watches the period and not the filter: typing a search or turning a page does not fetch the
// statistics again, and the figures cover the whole period. Without a restaurant the answer is
// none, not figures at zero.
const FutureProvider<std::optional<TicketAdditionStats>> ticketsAdditionStatsProvider{
    "ticketsAdditionStatsProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<std::optional<TicketAdditionStats>> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return std::nullopt;
        }
        const BornesQuery bornes = bornesCommerciales(ref.watch(ticketsAdditionDateRangeProvider));
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        co_return co_await api->getTicketsAdditionStats(*restoId, bornes.debut, bornes.fin);
    }};

const FutureProvider<QList<TicketZListItem>> ticketsZListProvider{
    "ticketsZListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<TicketZListItem>> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return QList<TicketZListItem>{};
        }
        const TicketsZDateRange range = ref.watch(ticketsZDateRangeProvider);
        // The bounds come from bornesQueryJournal, not from bornesCommerciales as for the refunds,
        // discounts and bill tickets; the cash sessions use it too.
        const BornesQuery bornes = bornesQueryJournal(range.start, range.end);
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        co_return co_await api->listTicketsZ(*restoId, bornes.debut, bornes.fin);
    }};

const Provider<AsyncValue<QList<TicketZListItem>>> filteredTicketsZProvider{
    "filteredTicketsZProvider", AutoDispose, [](Ref& ref) {
        const AsyncValue<QList<TicketZListItem>> list = ref.watch(ticketsZListProvider);
        // Watched before the test below, so that the search is a dependency even while the list
        // has no value yet.
        const QString query = ref.watch(ticketsZFilterProvider).searchQuery;
        // A state without a value, such as a first load or a failure, is passed on as it is; the
        // dereference of valueOrNull() below relies on this test.
        if (!list.hasValue()) {
            return list;
        }
        return list.withValue(std::optional(filtrerTicketsZ(*list.valueOrNull(), query)));
    }};

const FutureProvider<SessionCaisseListResponse> sessionsCaisseListProvider{
    "sessionsCaisseListProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<SessionCaisseListResponse> {
        const std::optional<QString> restoId = currentResto(ref);
        if (!restoId) {
            co_return SessionCaisseListResponse{.limit = kEmptyPageLimit};
        }
        const SessionsCaisseDateRange range = ref.watch(sessionsCaisseDateRangeProvider);
        const BornesQuery bornes = bornesQueryJournal(range.start, range.end);
        const SessionsCaisseFilterState filter = ref.watch(sessionsCaisseFilterProvider);
        const std::shared_ptr<CaisseApi> api = ref.read(caisseApiProvider);
        // The offset is narrowed to int for this call, so it has to stay within the range of an
        // int.
        co_return co_await api->listHistoriqueSessions(*restoId, filter.statut, bornes.debut, bornes.fin,
                                                       static_cast<int>(filter.offset));
    }};

// Each id has its own entry, so two discounts read at once do not replace each other. The
// restaurant is not watched: changing it does not reload a discount.
const FutureProviderFamily<Remise, QString> remiseDetailProvider{
    "remiseDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<Remise> {
        const std::shared_ptr<VentesApi> api = ref.watch(ventesApiProvider);
        co_return co_await api->getRemise(id);
    }};

// Read by id apart from ticketsZListProvider, so invalidating the list does not reload a ticket
// already shown.
const FutureProviderFamily<TicketZ, QString> ticketZDetailProvider{
    "ticketZDetailProvider", AutoDispose, [](Ref& ref, const QString& id) -> QCoro::Task<TicketZ> {
        const std::shared_ptr<VentesApi> api = ref.read(ventesApiProvider);
        co_return co_await api->getTicketZ(id);
    }};

// Goes through CaisseApi, unlike the two details above. Nothing is caught here, so a failed call
// becomes the provider's error.
const FutureProviderFamily<SessionCaisse, QString> sessionCaisseDetailProvider{
    "sessionCaisseDetailProvider", AutoDispose,
    [](Ref& ref, const QString& id) -> QCoro::Task<SessionCaisse> {
        const std::shared_ptr<CaisseApi> api = ref.read(caisseApiProvider);
        co_return co_await api->getSession(id);
    }};

}  // namespace tavik::ventes
