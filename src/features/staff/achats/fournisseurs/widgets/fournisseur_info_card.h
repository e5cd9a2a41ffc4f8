#pragma once

// The supplier's identity on the page's hero background: avatar, description and name, the button
// that starts a purchase order, its two counters and its contacts.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"

#include <QWidget>

#include <functional>

namespace tavik::achats {

class FournisseurInfoCard : public QWidget {
    Q_OBJECT
  public:
    // `wide`: the window is at least 991 wide (the contact rows show their icon boxes).
    FournisseurInfoCard(const Fournisseur& fournisseur, bool wide, std::function<void()> onNouveauBc,
                        QWidget* parent = nullptr);
    // Shows or hides the contact rows' icon boxes.
    void setWide(bool wide);

  private:
    QList<QWidget*> iconBoxes_;
};

}  // namespace tavik::achats
