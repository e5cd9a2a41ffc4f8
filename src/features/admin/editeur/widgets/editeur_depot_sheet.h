#pragma once

// Before a prepared period is filed for good: the recap of what is about to be sealed, the
// confirmations the situation calls for (the return itself, critical warnings, earlier periods
// not filed yet), the optional refund, filing reference and notes. It sends nothing: it closes
// with an EditeurDepotConfirmation, which the page files.

#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/models/editeur_ca3.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QWidget>

class QCheckBox;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::editeur {

// What the filing sheet decided, in the order the filing sends it.
using EditeurDepotConfirmation = EditeurDepotOptions;

class EditeurDepotSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLargeurMax = 640;
    static constexpr int kHauteurMax = 720;

    EditeurDepotSheet(EditeurPeriodeTva periode, EditeurCa3 ca3, QList<EditeurPeriodeTva> anterieures,
                      QWidget* parent = nullptr);

    bool peutDeposer() const;
    EditeurDepotConfirmation confirmation() const;

    QCheckBox* casePrincipale() const { return principale_; }
    QCheckBox* caseCritiques() const { return critiques_; }
    QCheckBox* caseHorsOrdre() const { return horsOrdre_; }
    KitTextField* champRemboursement() const { return remboursement_; }
    KitTextField* champReference() const { return reference_; }
    KitTextField* champNotes() const { return notes_; }
    TavikSheetFooter* footer() const { return footer_; }

    // As tall as its content at its width, within the window (the column scrolls).
    QSize sizeHint() const override;
    int heightForWidth(int largeur) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void majBouton();

    EditeurPeriodeTva periode_;
    EditeurCa3 ca3_;
    QList<EditeurPeriodeTva> anterieures_;
    QWidget* corps_;
    QCheckBox* principale_;
    QCheckBox* critiques_ = nullptr;
    QCheckBox* horsOrdre_ = nullptr;
    KitTextField* remboursement_ = nullptr;
    KitTextField* reference_;
    KitTextField* notes_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::editeur
