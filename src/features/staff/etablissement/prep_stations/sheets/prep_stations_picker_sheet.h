#pragma once

// "Postes de préparation": the restaurant's stations to choose from for a product, and where they
// are created, renamed, switched on or off and deleted. Every change goes to the server at once,
// one at a time (a change asked while another runs is dropped), and the list is fetched again;
// only the choice goes back to the caller, with "Valider".

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik {
class UniversalRoundCheckbox;
}  // namespace tavik

namespace tavik {
class CatalogueListSlot;
}  // namespace tavik

namespace tavik::etablissement {

class PrepStationsPickerSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 700;

    // The choice starts as a copy of `selected`.
    PrepStationsPickerSheet(Scope scope, QStringList selected, QWidget* parent = nullptr);

    const QStringList& selection() const { return selected_; }
    bool isBusy() const { return busy_; }
    QSize sizeHint() const override;

  private:
    void showState(const AsyncValue<QList<PrepStation>>& value);
    void fill();
    void toggle(const PrepStation& station);
    void create();
    void rename(const PrepStation& station);
    void toggleActive(const PrepStation& station);
    void remove(const PrepStation& station);
    // Runs one change against the server, unless another runs; reloads the list after a success.
    QCoro::Task<> run(std::function<QCoro::Task<>()> change);

    Scope scope_;
    QStringList selected_;
    bool busy_ = false;
    CatalogueListSlot* slot_;
    std::optional<QList<PrepStation>> stations_;
    QHash<QString, UniversalRoundCheckbox*> boxes_;
};

// A centred dialog: the chosen ids with "Valider", nothing otherwise.
QCoro::Task<std::optional<QStringList>> showPrepStationsPicker(QWidget* context, Scope scope,
                                                               QStringList selected);

}  // namespace tavik::etablissement
