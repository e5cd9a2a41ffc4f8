#pragma once

// A supplier in the directory: avatar, name and status, description and address, its two counters
// and its contacts. The whole card opens the supplier.

#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "shared/widgets/tappable_card.h"

namespace tavik::achats {

class FournisseurCard : public TappableCard {
    Q_OBJECT
  public:
    // `withSeparator`: the line above the contacts, on windows 767 or more wide.
    FournisseurCard(const Fournisseur& fournisseur, bool withSeparator, std::function<void()> onTap,
                    QWidget* parent = nullptr);
};

}  // namespace tavik::achats
