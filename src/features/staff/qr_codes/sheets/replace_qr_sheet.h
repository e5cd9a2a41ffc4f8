#pragma once

// The blank codes on no table that can take the place of a code: closes with the chosen one.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QVBoxLayout;

namespace tavik::qr_codes {

class ReplaceQrSheet : public KitCard {
    Q_OBJECT
  public:
    ReplaceQrSheet(Scope scope, QrCode replaced, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<QrCode>>& value);

    Scope scope_;
    QrCode replaced_;
    QVBoxLayout* bodyColumn_ = nullptr;
    QWidget* shown_ = nullptr;
};

QCoro::Task<std::optional<QrCode>> showReplaceQrSheet(QWidget* context, Scope scope, QrCode replaced);

}  // namespace tavik::qr_codes
