#pragma once

// Why the server refused an over-payment, with up to two ways out: put the amount that may still be
// committed back in the form, or pay the payment already scheduled.

#include "features/staff/achats/factures/utils/paiement_regles.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik::achats {

class SurPaiementBanner : public QWidget {
    Q_OBJECT
  public:
    SurPaiementBanner(SurPaiementDetails details, std::function<void()> onAjuster,
                      std::function<void()> onReprendre, QWidget* parent = nullptr);

    // Null when not offered.
    QPushButton* ajuster() const { return ajuster_; }
    QPushButton* reprendre() const { return reprendre_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPushButton* ajuster_ = nullptr;
    QPushButton* reprendre_ = nullptr;
};

}  // namespace tavik::achats
