#pragma once

// The current restaurant's table combinations, in the server's order, and the pairs of
// neighbouring tables the server proposes. A switch shows at once and takes the server's copy
// after; a refusal puts back only that combination, unless a later change of it came meanwhile.
// Creation and deletion change the list from the server's answer; creating from suggestions
// reloads it.

#include "features/staff/reservations/models/table_combination.h"
#include "platform/state/future_provider.h"
#include "platform/state/state.h"

#include <QStringList>

#include <exception>
#include <optional>

namespace tavik::reservations {

struct CombinationsCreation {
    int created = 0;
    int failed = 0;
    // The first failure, to be told; none when all went through.
    std::exception_ptr firstError;
};

class ReservationCombinationsController : public AsyncNotifier<QList<reservations::TableCombination>> {
  public:
    QCoro::Task<QList<reservations::TableCombination>> build(Ref& ref) override;
    QCoro::Task<> createManual(std::optional<int> capMax, std::optional<int> capMin, QStringList tableIds);
    // One creation after another; a failed one is counted and logged, never raised.
    QCoro::Task<CombinationsCreation> createFromSuggestions(
        QList<reservations::TableCombinationSuggestion> suggestions);
    QCoro::Task<> toggleActive(QString id, bool active);
    QCoro::Task<> deleteCombination(QString id);
};

extern const AsyncNotifierProvider<ReservationCombinationsController>
    reservationCombinationsControllerProvider;
// Fetched afresh each time the suggestions sheet opens.
extern const FutureProvider<QList<reservations::TableCombinationSuggestion>>
    reservationCombinationSuggestionsProvider;

}  // namespace tavik::reservations
