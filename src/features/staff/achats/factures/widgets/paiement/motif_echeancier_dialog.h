#pragma once

// The schedule's question before a settled supplier payment is reversed: the reason, 3 characters
// at least once trimmed; closes with it, or with nothing ("Retour"). The invoice page asks with
// its own wording (widgets/dialogs).

#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPlainTextEdit;

namespace tavik::achats {

class MotifEcheancierDialog : public ReasonSheet {
    Q_OBJECT
  public:
    explicit MotifEcheancierDialog(QWidget* parent = nullptr);

    QPlainTextEdit* champ() const { return reasonField()->textEdit(); }
};

QCoro::Task<std::optional<QString>> askMotifEcheancier(QWidget* context);

}  // namespace tavik::achats
