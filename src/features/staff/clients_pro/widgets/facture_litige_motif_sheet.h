#pragma once

// Asks why an invoice's reminders are suspended (the customer disputes it): at least three
// characters once trimmed, at most 2000. Gives the reason trimmed, or nothing when cancelled.

#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tavik::clients_pro {

// The message of a reason that cannot be kept, or nothing.
std::optional<QString> validerMotifLitige(const QString& motif);

class FactureLitigeMotifSheet : public ReasonSheet {
    Q_OBJECT
  public:
    explicit FactureLitigeMotifSheet(const QString& numeroFacture, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return reasonField()->textEdit(); }
};

QCoro::Task<std::optional<QString>> showFactureLitigeMotifSheet(QWidget* context, QString numeroFacture);

}  // namespace tavik::clients_pro
