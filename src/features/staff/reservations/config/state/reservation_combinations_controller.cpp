/*
 * Holds the restaurant's table combinations and applies creations, switches and deletions to the
 * list in memory. A manual creation and a deletion change the list only after the server has
 * answered, while the active switch changes it first and takes it back on failure. A batch
 * creation reads the whole list again at its end. After each wait the state is written only if the
 * controller is still mounted, and edits start from the state at that moment, so changes made
 * during the wait are kept.
 */
#include "features/staff/reservations/config/state/reservation_combinations_controller.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/reservations/data/reservations_api.h"
#include "features/staff/reservations/state/reservations_providers.h"

namespace tavik::reservations {

using namespace Qt::StringLiterals;
using reservations::TableCombination;
using reservations::TableCombinationSuggestion;

const AsyncNotifierProvider<ReservationCombinationsController> reservationCombinationsControllerProvider{
    "reservationCombinationsControllerProvider", AutoDispose};

// Kept apart from the combinations list, so invalidating the proposals to fetch them again does
// not reload the combinations.
const FutureProvider<QList<TableCombinationSuggestion>> reservationCombinationSuggestionsProvider{
    "reservationCombinationSuggestionsProvider", AutoDispose,
    [](Ref& ref) -> QCoro::Task<QList<TableCombinationSuggestion>> {
        auto loading = ref.watch(reservations::reservationsApiProvider)->combinationSuggestions();
        co_return co_await loading;
    }};

QCoro::Task<QList<TableCombination>> ReservationCombinationsController::build(Ref& ref) {
    // The value is not used: watching it ties this list to the current restaurant, so that a
    // change of restaurant builds it again.
    ref.watch(currentRestoIdProvider);
    auto loading = ref.read(reservations::reservationsApiProvider)->listCombinations();
    co_return co_await loading;
}

QCoro::Task<> ReservationCombinationsController::createManual(std::optional<int> capMax,
                                                              std::optional<int> capMin,
                                                              QStringList tableIds) {
    auto keep = retain();
    // The API takes the minimum before the maximum, the reverse of this method's own parameters.
    // Both have the same type, so swapping them would still compile.
    auto creating =
        ref().read(reservations::reservationsApiProvider)->createCombination(tableIds, capMin, capMax);
    TableCombination created = co_await creating;
    if (mounted()) {
        QList<TableCombination> list = state().hasValue() ? state().value() : QList<TableCombination>{};
        list.append(std::move(created));
        setData(std::move(list));
    }
}

// Requests go out one after another, and a refused one does not stop the rest: three suggestions
// with the second refused give created 2 and failed 1. The counts are returned instead of thrown,
// so the caller must look at failed.
QCoro::Task<CombinationsCreation> ReservationCombinationsController::createFromSuggestions(
    QList<TableCombinationSuggestion> suggestions) {
    auto keep = retain();
    const std::shared_ptr<reservations::ReservationsApi> api =
        ref().read(reservations::reservationsApiProvider);
    CombinationsCreation result;
    for (const TableCombinationSuggestion& suggestion : suggestions) {
        try {
            auto creating =
                api->createCombination(suggestion.tableIds, suggestion.capMinProp, suggestion.capMaxProp);
            co_await creating;
            ++result.created;
        } catch (const std::exception&) {
            ++result.failed;
            // Keeps the earliest error for the caller; later ones are only logged.
            if (!result.firstError) {
                result.firstError = std::current_exception();
            }
            ErrorReporter::log(u"createFromSuggestions: échec sur "_s + suggestion.tableIds.join(u", "_s),
                               log_names::kTavik, std::current_exception());
        }
    }
    // The list is read back even if some or all creations failed. A failure here is logged and
    // leaves the previous list in place; it does not change the result, because the combinations
    // counted as created do exist.
    try {
        auto reloading = api->listCombinations();
        QList<TableCombination> list = co_await reloading;
        if (mounted()) {
            setData(std::move(list));
        }
    } catch (const std::exception&) {
        ErrorReporter::log(u"createFromSuggestions: refetch liste échoué"_s, log_names::kTavik,
                           std::current_exception());
    }
    co_return result;
}

QCoro::Task<> ReservationCombinationsController::toggleActive(QString id, bool active) {
    if (!state().hasValue()) {
        co_return;
    }
    auto keep = retain();
    std::optional<TableCombination> before;
    QList<TableCombination> next = state().value();
    for (TableCombination& combination : next) {
        if (combination.id == id) {
            // The copy is taken before the flag changes; the undo needs it both to recognise this
            // change and to restore the old value.
            if (!before) {
                before = combination;
            }
            combination = combination.withActive(active);
        }
    }
    setData(next);
    try {
        auto sending = ref().read(reservations::reservationsApiProvider)->updateCombination(id, active);
        TableCombination saved = co_await sending;
        // The server's version replaces the local one, so other fields it may have changed are
        // taken over too. If the combination has left the list meanwhile, nothing is added.
        if (mounted() && state().hasValue()) {
            QList<TableCombination> list = state().value();
            for (TableCombination& combination : list) {
                if (combination.id == id) {
                    combination = saved;
                }
            }
            setData(std::move(list));
        }
    } catch (...) {
        // Only this switch goes back, and only while nothing later changed the combination.
        if (before && mounted() && state().hasValue()) {
            QList<TableCombination> restored = state().value();
            for (TableCombination& combination : restored) {
                // Example: a combination is switched off, then on again before the first request
                // fails. The list then holds an active one, which differs from the inactive
                // version this call had set, so it stays as it is.
                if (combination.id == id && combination == before->withActive(active)) {
                    combination = *before;
                }
            }
            setData(std::move(restored));
        }
        throw;
    }
}

QCoro::Task<> ReservationCombinationsController::deleteCombination(QString id) {
    auto keep = retain();
    auto deleting = ref().read(reservations::reservationsApiProvider)->deleteCombination(id);
    // The wait comes before the removal: if the server refuses, the exception leaves from here and
    // the combination is still in the list.
    co_await deleting;
    if (mounted() && state().hasValue()) {
        QList<TableCombination> list = state().value();
        list.removeIf([&id](const TableCombination& combination) { return combination.id == id; });
        setData(std::move(list));
    }
}

}  // namespace tavik::reservations
