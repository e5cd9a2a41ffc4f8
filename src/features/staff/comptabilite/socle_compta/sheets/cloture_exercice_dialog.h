#pragma once

// Asks before a fiscal year is closed: what the closing does (the year's books stop changing, a
// piece of that year that comes later is booked on the next year's first day, the next opening
// becomes final; it is not undone), what the books hold, and when the year cannot be closed yet,
// why, with the postings still missing. It closes with true only on "Clôturer l'exercice".

#include "features/staff/comptabilite/socle_compta/models/cloture_exercice.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

class ClotureExerciceDialog : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 520;

    explicit ClotureExerciceDialog(const ClotureExercice& bilan, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }

  private:
    TavikSheetFooter* footer_ = nullptr;
};

// Opens the dialog centred over the window of `context`; true when the user confirms.
QCoro::Task<bool> demanderClotureExercice(QWidget* context, ClotureExercice bilan);

}  // namespace tavik::comptabilite
