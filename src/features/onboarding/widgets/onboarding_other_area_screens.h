#pragma once

// The other areas' screens the onboarding's steps open or show: made by the composition root
// (app/areas/onboarding_other_area_screens.cpp), which includes those areas, so that the onboarding
// includes none of their pages, sheets or widgets.

#include "core/models/inventory_item.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <memory>

namespace tavik::onboarding {

// The table or counter creation sheet.
std::unique_ptr<QWidget> newTableSheet(Scope scope);
// The establishment's opening hours card, in place in a step.
QWidget* newHorairesCard(Scope scope);
// The new inventory article's dialog, and the new container's for `article`.
std::unique_ptr<QWidget> newInventoryItemModal(Scope scope);
std::unique_ptr<QWidget> newInventoryContainerModal(Scope scope, const InventoryItem& article);
// The product's and the menu's creation pages, opened as sheets.
std::unique_ptr<QWidget> newProduitPage(Scope scope);
std::unique_ptr<QWidget> newMenuPage(Scope scope);
// The QR codes' batch dialog.
std::unique_ptr<QWidget> newQrCodeModal(Scope scope);

}  // namespace tavik::onboarding
