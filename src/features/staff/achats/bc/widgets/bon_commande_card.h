#pragma once

// One purchase order in the list: its number, line count and sending mark, the supplier, the date,
// the status and the estimated total excluding tax. Wide from 479 px, narrow below.

#include "features/staff/achats/bc/models/bon_commande.h"

#include <QWidget>

#include <functional>

namespace tavik::achats {

// Sum of quantity × estimated price, a line without a price counting 0.
double totalHtBonCommande(const BonCommande& bon);

class BonCommandeCard : public QWidget {
    Q_OBJECT
  public:
    BonCommandeCard(const BonCommande& bon, bool narrow, std::function<void()> onTap,
                    QWidget* parent = nullptr);

    const QString& bonCommandeId() const { return id_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString id_;
    std::function<void()> onTap_;
};

}  // namespace tavik::achats
