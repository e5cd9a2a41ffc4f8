#pragma once

// The supplier's professional data, read-only: IBAN and BIC masked until their eye is tapped, then
// SIRET, intra-community VAT number and RCS.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include <QWidget>

class QLabel;

namespace tavik {
class IconButton;
}

namespace tavik::achats {

class FournisseurInfosProCard : public QWidget {
    Q_OBJECT
  public:
    explicit FournisseurInfosProCard(const Fournisseur& fournisseur, QWidget* parent = nullptr);

    // A new value of the supplier: the texts follow, what is revealed stays revealed.
    void setFournisseur(const Fournisseur& fournisseur);
    bool ibanVisible() const { return ibanVisible_; }
    bool bicVisible() const { return bicVisible_; }
    void setRevealed(bool iban, bool bic);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* field(const QString& label, const QString& objectName, IconButton** toggle);
    void refreshMasks();

    Fournisseur fournisseur_;
    QLabel* iban_ = nullptr;
    QLabel* bic_ = nullptr;
    QLabel* siret_ = nullptr;
    QLabel* tva_ = nullptr;
    QLabel* rcs_ = nullptr;
    IconButton* ibanEye_ = nullptr;
    IconButton* bicEye_ = nullptr;
    bool ibanVisible_ = false;
    bool bicVisible_ = false;
};

}  // namespace tavik::achats
