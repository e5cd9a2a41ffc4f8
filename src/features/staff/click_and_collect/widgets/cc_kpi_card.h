#pragma once

// One figure of the click-and-collect day: its label in small muted capitals with its icon, and
// the value in bold below, both in the card's colour (the primary text colour when none).

#include "shared/components/kit_kpi_card.h"

namespace tavik::click_and_collect {

class CcKpiCard : public KitKpiCard {
    Q_OBJECT
  public:
    CcKpiCard(const QString& label, const QString& value, KitIcon icon,
              std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
};

}  // namespace tavik::click_and_collect
