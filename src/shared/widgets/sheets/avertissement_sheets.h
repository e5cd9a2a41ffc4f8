#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

#include "shared/widgets/kit_card.h"

namespace tavik {

class TavikSheetFooter;

// The small message cards, 300 wide (at most 570), texts centred.

// A warning that asks for confirmation: the caller's title (semi-bold) and message, "Confirmer" in
// the warning colour and "Annuler". "Confirmer" closes with true; "Annuler" closes with nothing.
class AvertissementMsgSheet : public KitCard {
    Q_OBJECT
  public:
    AvertissementMsgSheet(const QString& title, const QString& message, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    QSize sizeHint() const override;

  private:
    TavikSheetFooter* footer_;
};

// The confirmation of a deletion: "Êtes-vous sûr de supprimer ?", "Confirmer" in the danger colour
// and "Annuler", with the same answers.
class AvertissementSupprimeSheet : public KitCard {
    Q_OBJECT
  public:
    explicit AvertissementSupprimeSheet(QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    QSize sizeHint() const override;

  private:
    TavikSheetFooter* footer_;
};

// A composed menu or customised product that breaks a section's rules: "Veuillez respecter la
// sélection" and a full-width "Fermer" that closes with nothing.
class MauvaisChoixMsgSheet : public KitCard {
    Q_OBJECT
  public:
    explicit MauvaisChoixMsgSheet(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

// Open the two warnings as centred dialogs: true on "Confirmer", nothing otherwise (never false).
QCoro::Task<std::optional<bool>> showAvertissementMsgSheet(QWidget* context, QString message, QString title);
QCoro::Task<std::optional<bool>> showAvertissementSupprimeSheet(QWidget* context);

}  // namespace tavik
