/*
 * Loads the page, the counters and the overview of each purchase list for the current restaurant,
 * and counts the e-invoices left out of the circuit. The providers of each kind pass their own
 * filter and period to shared coroutine templates, which watch them and send one request. A
 * watched value that changes runs the load again, so each template watches no more than its result
 * needs: the page takes the whole filter, the counters a reduced key, the overview a single flag.
 * Without a restaurant, the result is empty and nothing is sent.
 */
#include "features/staff/achats/factures/state/factures_list_providers.h"

#include "core/state/current_context_providers.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/state/factures_filters.h"

namespace tavik::achats {

namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kTaillePage = 50;
// The overview is a single request with no paging: of 350 purchases in the period, it asks for 200
// at most.
constexpr qint64 kTaillePanorama = 200;

// The parts of a filter the counters and the overview depend on, so that a change of status,
// sort or page leaves them as they are.
struct CleCompteurs {
    bool electroniquesSeulement = false;
    QString searchQuery;
    // This equality is what stops a needless reload: when only the status changes, the key is
    // built again, compares equal to the last one, and the counters stay. A field added here makes
    // the counters reload whenever it changes.
    bool operator==(const CleCompteurs&) const = default;
};

const Provider<CleCompteurs> facturesCleCompteursProvider{
    "facturesCleCompteursProvider", AutoDispose, [](Ref& ref) {
        const FacturesFilterState f = ref.watch(facturesFilterProvider);
        return CleCompteurs{f.electroniquesSeulement, f.searchQuery};
    }};
const Provider<CleCompteurs> avoirsCleCompteursProvider{
    "avoirsCleCompteursProvider", AutoDispose, [](Ref& ref) {
        const FacturesFilterState f = ref.watch(avoirsFilterProvider);
        return CleCompteurs{f.electroniquesSeulement, f.searchQuery};
    }};
// Narrower than the counters' key, because the overview ignores the search text: typing in the
// search box changes the page and the counters but does not reload up to 200 rows.
const Provider<bool> facturesElectroniquesProvider{
    "facturesElectroniquesProvider", AutoDispose,
    [](Ref& ref) { return ref.watch(facturesFilterProvider).electroniquesSeulement; }};
const Provider<bool> avoirsElectroniquesProvider{
    "avoirsElectroniquesProvider", AutoDispose,
    [](Ref& ref) { return ref.watch(avoirsFilterProvider).electroniquesSeulement; }};

// Watching the id makes every caller reload when the restaurant changes. An empty id is treated as
// none, so that no request goes out with a blank restaurant.
std::optional<QString> restaurantCourant(Ref& ref) {
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        return std::nullopt;
    }
    return restoId;
}

AchatsListeFiltres filtresDe(const QString& type, bool electroniques, const AchatsPeriode& periode,
                             std::optional<QString> q) {
    const auto [debut, fin] = bornesCivilesAchats(periode);
    // An unticked filter means no restriction, so it is sent as absent: an explicit false could be
    // read as asking for the non-electronic purchases only.
    return {.types = {type},
            .electroniques = electroniques ? std::optional<bool>(true) : std::nullopt,
            .debut = debut,
            .fin = fin,
            .q = std::move(q)};
}

// The coroutine outlives the call's temporaries, so type is taken by value. The provider
// references are safe to hold across the wait only because they name constants of namespace scope;
// do not pass a local provider.
template <class Periode>
QCoro::Task<AchatCounts> compteurs(Ref& ref, QString type, const Provider<CleCompteurs>& cle,
                                   const Periode& periode) {
    const std::optional<QString> restoId = restaurantCourant(ref);
    if (!restoId) {
        co_return AchatCounts{};
    }
    // The watches come after the restaurant check and before the wait. With no restaurant, only
    // its id is watched, and the body runs again in full once there is one.
    const AchatsPeriode bornes = ref.watch(periode);
    const CleCompteurs filtre = ref.watch(cle);
    const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
    auto loading =
        api->counts(*restoId, filtresDe(type, filtre.electroniquesSeulement, bornes, filtre.searchQuery));
    co_return co_await loading;
}

template <class Filtre, class Periode>
QCoro::Task<AchatSearchResult> pageCourante(Ref& ref, QString type, const Filtre& filtreProvider,
                                            const Periode& periode) {
    const std::optional<QString> restoId = restaurantCourant(ref);
    if (!restoId) {
        co_return AchatSearchResult{.items = {}, .total = 0, .offset = 0, .limit = kTaillePage};
    }
    const AchatsPeriode bornes = ref.watch(periode);
    const FacturesFilterState filtre = ref.watch(filtreProvider);
    const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
    // The status goes beside the shared filters, not in them, so the counters and the overview are
    // not narrowed by it. With a page of 50, offset 100 asks for the 101st to the 150th purchase.
    auto loading =
        api->search(*restoId, filtresDe(type, filtre.electroniquesSeulement, bornes, filtre.searchQuery),
                    kTaillePage, achatStatutWorkflowDepuisFiltre(filtre.statut), filtre.tri, filtre.offset);
    co_return co_await loading;
}

template <class Periode>
QCoro::Task<AchatSearchResult> panorama(Ref& ref, QString type, const Provider<bool>& electroniques,
                                        const Periode& periode) {
    const std::optional<QString> restoId = restaurantCourant(ref);
    if (!restoId) {
        co_return AchatSearchResult{.items = {}, .total = 0, .offset = 0, .limit = kTaillePanorama};
    }
    const AchatsPeriode bornes = ref.watch(periode);
    const bool seulement = ref.watch(electroniques);
    const std::shared_ptr<FacturesApi> api = ref.read(facturesApiProvider);
    // No search text is given, and the status, sort and offset are left at the defaults of search,
    // so the overview does not follow those choices in the list.
    auto loading = api->search(*restoId, filtresDe(type, seulement, bornes, std::nullopt), kTaillePanorama);
    co_return co_await loading;
}

}  // namespace

// The filter and period providers are defined in another file, but they are named only inside the
// lambda, which runs when the provider is read, so the order in which the files' constants are
// initialised does not matter.
const FutureProvider<AchatCounts> facturesCountsProvider{
    "facturesCountsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatCounts> {
        auto loading = compteurs(ref, u"FACTURE"_s, facturesCleCompteursProvider, factureDateRangeProvider);
        co_return co_await loading;
    }};
const FutureProvider<AchatSearchResult> facturesRechercheProvider{
    "facturesRechercheProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatSearchResult> {
        auto loading = pageCourante(ref, u"FACTURE"_s, facturesFilterProvider, factureDateRangeProvider);
        co_return co_await loading;
    }};
const FutureProvider<AchatSearchResult> facturesPanoramaProvider{
    "facturesPanoramaProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatSearchResult> {
        auto loading = panorama(ref, u"FACTURE"_s, facturesElectroniquesProvider, factureDateRangeProvider);
        co_return co_await loading;
    }};
// The credit notes have their own key, filter and period, so a search among the invoices does not
// reload them.
const FutureProvider<AchatCounts> avoirsCountsProvider{
    "avoirsCountsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatCounts> {
        auto loading = compteurs(ref, u"AVOIR"_s, avoirsCleCompteursProvider, avoirDateRangeProvider);
        co_return co_await loading;
    }};
const FutureProvider<AchatSearchResult> avoirsRechercheProvider{
    "avoirsRechercheProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatSearchResult> {
        auto loading = pageCourante(ref, u"AVOIR"_s, avoirsFilterProvider, avoirDateRangeProvider);
        co_return co_await loading;
    }};
const FutureProvider<AchatSearchResult> avoirsPanoramaProvider{
    "avoirsPanoramaProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<AchatSearchResult> {
        auto loading = panorama(ref, u"AVOIR"_s, avoirsElectroniquesProvider, avoirDateRangeProvider);
        co_return co_await loading;
    }};

// Follows the restaurant alone, not the lists' filters or periods. With 3 ignored and 2 refused
// pieces it gives 5.
const FutureProvider<qint64> nbPiecesHorsCircuitProvider{
    "nbPiecesHorsCircuitProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<qint64> {
        const std::optional<QString> restoId = restaurantCourant(ref);
        if (!restoId) {
            co_return 0;
        }
        const std::shared_ptr<EInvoicesApi> api = ref.read(eInvoicesApiProvider);
        auto loading = api->counts(*restoId);
        const EInvoiceCounts counts = co_await loading;
        co_return counts.ignoree + counts.refusee;
    }};

}  // namespace tavik::achats
