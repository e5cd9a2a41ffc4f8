#pragma once

// Why the server refused an over-payment, with up to two ways out: put the amount that may still be
// committed back in the form, or pay the payment already scheduled.

#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "shared/components/kit_notice.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik::achats {

class PaiementSheetCard;

class SurPaiementBanner : public KitNotice {
    Q_OBJECT
  public:
    SurPaiementBanner(SurPaiementDetails details, std::function<void()> onAjuster,
                      std::function<void()> onReprendre, QWidget* parent = nullptr);

    // Null when not offered.
    QPushButton* ajuster() const { return ajuster_; }
    QPushButton* reprendre() const { return reprendre_; }

  private:
    QPushButton* ajuster_ = nullptr;
    QPushButton* reprendre_ = nullptr;
};

// Shows the refusal `surPaiement` (when there is one) in `card`'s body under `aide`, in place of
// `banniere`. Its way out, not offered while the form is being sent (`envoi`), puts the amount
// that may still be committed in `montant`, forgets the refusal and calls `reafficher`.
void showSurPaiement(QPointer<SurPaiementBanner>& banniere, std::optional<SurPaiementDetails>& surPaiement,
                     bool envoi, PaiementSheetCard* card, QWidget* aide, KitTextField* montant,
                     std::function<void()> reafficher, QWidget* sheet);

}  // namespace tavik::achats
