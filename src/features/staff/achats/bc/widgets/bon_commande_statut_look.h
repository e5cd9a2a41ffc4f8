#pragma once

// How an order's status is drawn on the list: its short label, its accent and its background.

#include "features/staff/achats/bc/models/bon_commande_statut.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace tavik {
struct AppColors;
}

namespace tavik::achats {

struct BonCommandeStatutLook {
    QString label{};
    QColor accent{};
    QColor background{};
};

// "BROUILLON", "ENVOYÉ", "REÇUE PARTIELL.", "REÇU", "ANNULÉ" with their colour roles.
BonCommandeStatutLook bonCommandeStatutLook(BonCommandeStatut statut, const AppColors& c);

// The status as a small rounded pill.
class BonCommandeStatutPill : public QWidget {
    Q_OBJECT
  public:
    explicit BonCommandeStatutPill(BonCommandeStatut statut, QWidget* parent = nullptr);
    QString text() const { return look_.label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BonCommandeStatutLook look_;
};

}  // namespace tavik::achats
