#pragma once

#include "core/models/session_caisse.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace tavik::ventes {

// One movement of the register: the kind's icon, label, date and time, reason and help text, and
// the signed amount ("+ 20,00 €" for money in). Kinds outside the theoretical balance are drawn
// muted.
QWidget* ligneMouvement(const MouvementCaisse& mouvement, QWidget* parent = nullptr);

// "LE REGISTRE (n)": the session's movements 50 at a time, in the order received, paged on the
// device. The page shown is the one asked for, but never past the last page of the movements it
// holds now.
class CarteRegistre : public QWidget {
    Q_OBJECT
  public:
    explicit CarteRegistre(QList<MouvementCaisse> mouvements, QWidget* parent = nullptr);

    // Gives the card another list of movements; the page asked for stays.
    void setMouvements(QList<MouvementCaisse> mouvements);
    qint64 offsetAffiche() const;
    qint64 lignesAffichees() const;

  private:
    void rebuild();

    QList<MouvementCaisse> mouvements_;
    qint64 offsetDemande_ = 0;
    QVBoxLayout* column_;
    QWidget* carte_ = nullptr;
};

}  // namespace tavik::ventes
