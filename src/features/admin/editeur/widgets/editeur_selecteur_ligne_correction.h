#pragma once

// Asks which VAT line of a validated piece a qualification correction is about: one row per line
// with its number, base and mechanism (the piece's own for a line that has none). Closes with the
// 0-based index of the chosen line, or with nothing.

#include "features/admin/editeur/models/editeur_achat.h"

#include <QList>
#include <QWidget>

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::editeur {

class EditeurSelecteurLigneCorrection : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 560;

    EditeurSelecteurLigneCorrection(const QList<EditeurAchatLigneTva>& lignes,
                                    EditeurMecanismeTva mecanismePiece, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
