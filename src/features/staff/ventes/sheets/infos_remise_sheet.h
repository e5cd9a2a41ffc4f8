#pragma once

#include "features/staff/ventes/models/remise.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

namespace tavik::ventes {

// The details of one discount, read by its id: the amount, who applied it and when, its label,
// reason, order, scope and usage. A discount that cannot be read shows "Impossible de charger la
// remise" and "Fermer" only. It closes with nothing.
class InfosRemiseSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 670;

    InfosRemiseSheet(Scope scope, QString remiseId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<Remise>& value);
    QWidget* buildDataCard(const Remise& remise);
    QWidget* buildErrorCard();
};

}  // namespace tavik::ventes
