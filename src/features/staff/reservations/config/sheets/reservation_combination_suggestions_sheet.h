#pragma once

// The pairs of neighbouring tables the server proposes, to tick and create in one go. The
// proposals are fetched each time the sheet opens and again after each creation; a partly failed
// creation closes the sheet once something was created and says how many failed.

#include "features/staff/reservations/config/widgets/combination_sheet_frame.h"
#include "features/staff/reservations/models/table_combination.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::reservations {

class ReservationCombinationSuggestionsSheet : public CombinationSheetFrame {
    Q_OBJECT
  public:
    explicit ReservationCombinationSuggestionsSheet(Scope scope, QWidget* parent = nullptr);

    // Positions in the current list, in the order they were ticked.
    const QList<int>& chosen() const { return chosen_; }
    bool isSubmitting() const { return submitting_; }
    void setTicked(int position, bool ticked);
    void submit();

  private:
    void showSuggestions(const AsyncValue<QList<reservations::TableCombinationSuggestion>>& value);
    void refreshList();
    void refreshFooter();
    QCoro::Task<> create(QList<reservations::TableCombinationSuggestion> picked);

    Scope scope_;
    AsyncValue<QList<reservations::TableCombinationSuggestion>> suggestions_;
    QList<int> chosen_;
    bool submitting_ = false;
    QWidget* list_ = nullptr;
    TavikSheetFooter* footer_;
};

// "T4 + T7 · 6 pl." and "5 à 6 couverts".
QString suggestionTitle(const reservations::TableCombinationSuggestion& suggestion);
QString suggestionSubtitle(const reservations::TableCombinationSuggestion& suggestion);

}  // namespace tavik::reservations
