#pragma once

// The two preset pickers: the unit an article is counted in, and the format naming a container.
// Each closes with the chosen code (a QString), or without a value on a tap outside.

#include "shared/components/kit_dialog_card.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavik::stocks {

// "Unités": volumes, weights, the piece ("u (pièce/unité)") and lengths.
class UnitesListeSheet : public KitDialogCard {
    Q_OBJECT
  public:
    explicit UnitesListeSheet(QWidget* parent = nullptr);
};

// "Contenants": the liquid formats, then the solid ones.
class ListeContenantsSheet : public KitDialogCard {
    Q_OBJECT
  public:
    explicit ListeContenantsSheet(QWidget* parent = nullptr);
};

// Each opens its sheet as a centred dialog over `context` and completes with the chosen code.
QCoro::Task<std::optional<QString>> showUnitesListeSheet(QWidget* context);
QCoro::Task<std::optional<QString>> showListeContenantsSheet(QWidget* context);

}  // namespace tavik::stocks
