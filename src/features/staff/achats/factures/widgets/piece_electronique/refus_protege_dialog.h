#pragma once

// The guard before a refusal: it says that refusing voids the invoice for good, and offers first
// the reversible answers (a dispute, when the platform accepts one, or setting it aside).

#include "features/staff/achats/factures/utils/actions_einvoice.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik::achats {

class RefusProtegeDialog : public QWidget {
    Q_OBJECT
  public:
    explicit RefusProtegeDialog(bool litigeDisponible, QWidget* parent = nullptr);
};

// None when the dialog was closed without a choice.
QCoro::Task<std::optional<RefusIssue>> askRefusProtege(QWidget* context, bool litigeDisponible);

}  // namespace tavik::achats
