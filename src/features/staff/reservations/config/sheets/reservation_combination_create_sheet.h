#pragma once

// Creates a combination by hand: two or three tables picked on the floor map (reservable tables
// only, counters never), the party sizes worked out from their seats and editable, then
// "Créer la combinaison". The page's list follows through the combinations state.

#include "features/staff/exploitation/models/table_map_records.h"
#include "features/staff/reservations/config/widgets/combination_sheet_frame.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class QLabel;
class QVBoxLayout;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::reservations {

class ReservationCombinationCreateSheet : public CombinationSheetFrame {
    Q_OBJECT
  public:
    explicit ReservationCombinationCreateSheet(Scope scope, QWidget* parent = nullptr);

    const QStringList& selection() const { return selection_; }
    KitTextField* minField() const { return min_; }
    KitTextField* maxField() const { return max_; }
    bool isSubmitting() const { return submitting_; }

    void toggle(const QString& placeId);
    void submit();

  private:
    void showMap(const AsyncValue<exploitation::TableMapWorld>& value);
    void refreshTables();
    void refresh();
    void recomputeCaps();
    void setSubmitting(bool submitting);
    QCoro::Task<> create(std::optional<int> capMax, std::optional<int> capMin, QStringList tableIds);

    Scope scope_;
    AsyncValue<exploitation::TableMapWorld> map_;
    QStringList selection_;
    bool submitting_ = false;
    QWidget* tables_ = nullptr;
    QLabel* preview_;
    KitTextField* min_;
    KitTextField* max_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::reservations
