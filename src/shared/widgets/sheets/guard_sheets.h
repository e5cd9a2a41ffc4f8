#pragma once

// The small message cards of taking an order (the till's, and a guest's for a composition): no
// place chosen, no counter configured, why a place is needed, no payment method chosen, and a
// composition against its rules. None returns a value.

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tavik {

// "Sélectionnez un emplacement": "Plus tard" closes; "Choisir un emplacement" closes and then asks
// `choosePlace` (given the window) to open the place picker.
class SelectionnezTableSheet : public KitCard {
    Q_OBJECT
  public:
    explicit SelectionnezTableSheet(std::function<void(QWidget* window)> choosePlace,
                                    QWidget* parent = nullptr);
    QSize sizeHint() const override;

  private:
    void choisirEmplacement();

    std::function<void(QWidget* window)> choosePlace_;
};

// "Aucun comptoir configuré" and "J'ai compris".
class CreezUnComptoirSheet : public KitCard {
    Q_OBJECT
  public:
    explicit CreezUnComptoirSheet(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// Why the till asks for a place, and "Fermer".
class InfoEmplacementCmdSheet : public KitCard {
    Q_OBJECT
  public:
    explicit InfoEmplacementCmdSheet(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// "Veuillez sélectionner un moyen de paiement" and "Fermer".
class SelectionnezPaiementSheet : public KitCard {
    Q_OBJECT
  public:
    explicit SelectionnezPaiementSheet(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// The caller's message about a composition against its rules ("Veuillez respecter la sélection"
// when none) and its close button ("Fermer" when not given: a page in another language gives both).
class PosMauvaisChoixMsgSheet : public KitCard {
    Q_OBJECT
  public:
    explicit PosMauvaisChoixMsgSheet(const std::optional<QString>& message,
                                     const std::optional<QString>& closeText = std::nullopt,
                                     QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// Each opens its card as a centred dialog and completes when it closes.
QCoro::Task<> showSelectionnezTableSheet(QWidget* context, std::function<void(QWidget* window)> choosePlace);
QCoro::Task<> showCreezUnComptoirSheet(QWidget* context);
QCoro::Task<> showInfoEmplacementCmdSheet(QWidget* context);
QCoro::Task<> showSelectionnezPaiementSheet(QWidget* context);
QCoro::Task<> showMauvaisChoixMsgSheet(QWidget* context, std::optional<QString> message = std::nullopt,
                                       std::optional<QString> closeText = std::nullopt);

}  // namespace tavik
