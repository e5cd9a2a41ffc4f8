#pragma once

// The blank codes on no table that can take the place of a code: closes with the chosen one.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::qr_codes {

class ReplaceQrSheet : public KitCard {
    Q_OBJECT
  public:
    ReplaceQrSheet(Scope scope, QrCode replaced, QWidget* parent = nullptr);

  private:
    Scope scope_;
    QrCode replaced_;
};

QCoro::Task<std::optional<QrCode>> showReplaceQrSheet(QWidget* context, Scope scope, QrCode replaced);

}  // namespace tavik::qr_codes
