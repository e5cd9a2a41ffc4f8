#pragma once

// The form that names a preparation station and says whether it is active ("Nouveau poste de
// préparation", or "Modifier le poste" for a given station), and the question asked before one is
// deleted.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QLineEdit;

namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::etablissement {

// The trimmed name (never empty) and the active flag.
struct PrepStationFormResult {
    QString nom{};
    bool isActive = true;
    bool operator==(const PrepStationFormResult&) const = default;
};

// Closes with a PrepStationFormResult, or without a value on "Annuler". A blank name keeps it open.
class PrepStationFormSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 440;
    static constexpr int kMaxNameLength = 50;

    explicit PrepStationFormSheet(std::optional<PrepStation> station = std::nullopt,
                                  QWidget* parent = nullptr);
    QLineEdit* nameField() const { return nom_; }

  private:
    void submit();

    QLineEdit* nom_;
    QLabel* counter_;
    SwitchTile* actif_;
};

// Both as centred dialogs: the form's result, or nothing.
QCoro::Task<std::optional<PrepStationFormResult>> showPrepStationForm(QWidget* context,
                                                                      std::optional<PrepStation> station);
// True only on "Supprimer".
QCoro::Task<bool> confirmPrepStationDelete(QWidget* context, const QString& nom);

}  // namespace tavik::etablissement
