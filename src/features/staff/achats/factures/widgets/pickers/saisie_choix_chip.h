#pragma once

// A choice chip of the entry form's sheets (a regime, a rate, a month): outlined, or tinted with
// a primary border and a bold label when checked.

#include "shared/components/kit_choice_pill.h"

namespace tavik::achats {

KitChoicePill* newSaisieChoixChip(const QString& libelle, QWidget* parent = nullptr);

}  // namespace tavik::achats
