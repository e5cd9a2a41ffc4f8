#pragma once

// Stands where an action needs the right to charge a card: "Réservé au gérant", as the kit's
// information notice, no wider than its text.

#include "shared/components/kit_notice.h"

namespace tavik::reservations {

class ReserveAuGerantHint : public KitNotice {
    Q_OBJECT
  public:
    explicit ReserveAuGerantHint(QWidget* parent = nullptr);
};

}  // namespace tavik::reservations
