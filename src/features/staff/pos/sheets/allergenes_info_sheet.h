#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

namespace tavik::pos {

// The allergens declared for one product of the till's catalogue, so the cashier can answer a
// customer: "Allergènes", the product's name, one row per allergen (or that none is declared),
// and "Fermer".
class AllergenesInfoSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxSide = 700;

    explicit AllergenesInfoSheet(const CatalogItem& item, QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

QCoro::Task<> showAllergenesInfoSheet(QWidget* context, CatalogItem item);

}  // namespace tavik::pos
