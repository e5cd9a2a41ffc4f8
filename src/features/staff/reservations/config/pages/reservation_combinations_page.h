#pragma once

// "/staff/exploitation/reservations/combinaisons": the restaurant's table combinations with a
// switch and a delete button each, and the buttons that open the creation and suggestions
// sheets. Without the manage right everything but navigation is disabled.
//
//   new GatedPage(scope, PermissionCode::reservationRead, new ReservationCombinationsPage(scope), ...)

#include "features/staff/reservations/models/table_combination.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tavik::reservations {

class ReservationCombinationsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationCombinationsPage(Scope scope, QWidget* parent = nullptr);

    void openSuggestions();
    void openCreate();

  private:
    void showState(const AsyncValue<QList<reservations::TableCombination>>& value);
    void fill(const QList<reservations::TableCombination>& combinations);
    void onToggle(const QString& id, bool active);
    void onDelete(const reservations::TableCombination& combination);
    bool canManage() const;

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_ = nullptr;
    QWidget* data_;
    QPushButton* suggestions_;
    QPushButton* create_;
    QVBoxLayout* tiles_;
    QList<reservations::TableCombination> shown_;
};

}  // namespace tavik::reservations
