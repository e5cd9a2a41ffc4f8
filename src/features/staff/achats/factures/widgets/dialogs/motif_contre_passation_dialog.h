#pragma once

// Asks, before a settled supplier payment is reversed, for the reason the server records with the
// reversing entry. The field is checked only when "Contre-passer" is pressed; the dialog closes
// with the trimmed reason (3 characters at least), or with nothing.

#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tavik::achats {

class MotifContrePassationDialog : public ReasonSheet {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 460;
    static constexpr int kMotifMax = 500;

    explicit MotifContrePassationDialog(QWidget* parent = nullptr);

    QPlainTextEdit* motif() const { return reasonField()->textEdit(); }
    // The reason's error, under the field.
    QLabel* erreur() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The reason trimmed, or nothing when the dialog was closed otherwise.
QCoro::Task<std::optional<QString>> askMotifContrePassationPaiement(QWidget* context);

}  // namespace tavik::achats
