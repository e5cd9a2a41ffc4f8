#pragma once

// The warning confirmed before every CA3 pre-fill download: what the document leaves out and
// that it cannot be filed as it is. Closes with true on "Télécharger quand même", false on
// "Annuler".

#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include <QCoro/QCoroTask>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

class ExportCa3DisclaimerModal : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 560;
    static constexpr int kHauteurTexteMax = 320;

    explicit ExportCa3DisclaimerModal(QWidget* parent = nullptr);

    TavikSheetFooter* pied() const { return pied_; }

  private:
    TavikSheetFooter* pied_;
};

// Centred; true only on "Télécharger quand même" (a tap outside counts as a refusal).
QCoro::Task<bool> showExportCa3Disclaimer(QWidget* context);

}  // namespace tavik::comptabilite
