#pragma once

// Asked by the entry form before a new document replaces the attached one: the form starts over
// from the new document.

#include "shared/components/confirm_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::achats {

// Closes its modal with true ("Remplacer quand même") or false ("Annuler").
class ConfirmerRemplacementPieceJointe : public ConfirmDialogCard {
    Q_OBJECT
  public:
    explicit ConfirmerRemplacementPieceJointe(QWidget* parent = nullptr);

    ConfirmDialog* dialog() const { return dialog_; }

  private:
    ConfirmDialog* dialog_;
};

// The answer, or none when the card was dismissed (which the form takes as no).
QCoro::Task<std::optional<bool>> askPieceJointeReplacement(QWidget* context);

}  // namespace tavik::achats
