#pragma once

// The choice of a further means of payment: "Chèque", "Virement" or "Compte client".

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik {

class MoyenPaiementOptionsSheet : public KitCard {
    Q_OBJECT
  public:
    explicit MoyenPaiementOptionsSheet(QWidget* parent = nullptr);
};

// Opens it as a centred dialog: "CHEQUE", "VIREMENT" or "COMPTE_PRO"; none when dismissed.
QCoro::Task<std::optional<QString>> showMoyenPaiementOptionsSheet(QWidget* context);

}  // namespace tavik
