#pragma once

// The establishment's fiscal years on the journals page, one line each: the year, its state, and
// while the year before it is not closed, that its opening balances are provisional. A year that
// is over and not closed offers "Clôturer l'exercice …", whose press the page answers.

#include "features/staff/comptabilite/socle_compta/models/exercice_comptable.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavik {
class KitButton;
}

namespace tavik::comptabilite {

class ExercicesClotureBand : public QWidget {
    Q_OBJECT
  public:
    ExercicesClotureBand(std::function<void(const ExerciceComptable&)> onCloturer, QWidget* parent = nullptr);

    // Shows these years (hidden when there is none); the same list changes nothing.
    void setExercices(const QList<ExerciceComptable>& exercices);
    // The closing of the year `annee` is being weighed or sent: its button waits.
    void setEnCours(std::optional<int> annee);
    // The button of the year `annee`, while it offers one.
    KitButton* boutonCloturer(int annee) const;

  private:
    void rebuild();

    std::function<void(const ExerciceComptable&)> onCloturer_;
    QList<ExerciceComptable> exercices_;
    std::optional<int> enCours_;
    QVBoxLayout* column_ = nullptr;
    QWidget* lignes_ = nullptr;
};

}  // namespace tavik::comptabilite
