#pragma once

// The purchase order's life cycle explained: a centred dialog with a close cross, six points and
// "J'ai compris".

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

namespace tavik::achats {

class InfoBonCommandeSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 460;
    explicit InfoBonCommandeSheet(QWidget* parent = nullptr);
};

// Opens the dialog; completes when it closes.
QCoro::Task<> showBonCommandeHelp(QWidget* context);

}  // namespace tavik::achats
