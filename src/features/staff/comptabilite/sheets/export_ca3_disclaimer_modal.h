#pragma once

// The warning confirmed before every CA3 pre-fill download: what the document leaves out and
// that it cannot be filed as it is. Closes with true on "Télécharger quand même", false on
// "Annuler".

#include "features/staff/comptabilite/models/balance_comptable.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::comptabilite {

// The parts of the return the period's books hold nothing for (no movement on their accounts), in
// the warning's order; all four without a balance to read.
QStringList rubriquesCa3Absentes(const std::optional<BalanceComptable>& balance);
// The warning's text: it names as missing only `rubriquesAbsentes`.
QString avertissementCa3(const QStringList& rubriquesAbsentes);

class ExportCa3DisclaimerModal : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 560;
    static constexpr int kHauteurTexteMax = 320;

    ExportCa3DisclaimerModal(const QStringList& rubriquesAbsentes, QWidget* parent = nullptr);

    TavikSheetFooter* pied() const { return pied_; }

  private:
    TavikSheetFooter* pied_;
};

// Centred; true only on "Télécharger quand même" (a tap outside counts as a refusal).
QCoro::Task<bool> showExportCa3Disclaimer(QWidget* context, QStringList rubriquesAbsentes);

}  // namespace tavik::comptabilite
