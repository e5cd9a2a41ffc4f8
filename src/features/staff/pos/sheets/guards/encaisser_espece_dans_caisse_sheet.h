#pragma once

// After cash was taken on a device without a cash register: the cash must be brought to a
// register and booked there as an « Apport ».

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

namespace tavik::pos {

class EncaisserEspeceDansCaisseSheet : public KitCard {
    Q_OBJECT
  public:
    explicit EncaisserEspeceDansCaisseSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showEncaisserEspeceDansCaisseSheet(QWidget* context);

}  // namespace tavik::pos
