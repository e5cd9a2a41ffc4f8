/*
 * Gives the entry form's sheets one shared look for their choice chips, by filling in the options
 * of a KitChoicePill.
 */
#include "features/staff/achats/factures/widgets/pickers/saisie_choix_chip.h"

namespace tavik::achats {

// Colours are passed as members of AppColors, not as fixed values, so no particular palette is
// tied to the chip. The radius is half the height, 17 for 34, which makes the ends full half
// circles; change both together.
KitChoicePill* newSaisieChoixChip(const QString& libelle, QWidget* parent) {
    return new KitChoicePill(libelle,
                             {.textStyle = &AppTextStyles::bodyMedium,
                              .weight = 500,
                              .checkedWeight = 700,
                              .measuredWeight = 700,
                              .height = 34,
                              .radius = 17,
                              .normal = {.fill = &AppColors::surface,
                                         .border = &AppColors::border,
                                         .text = &AppColors::textPrimary},
                              .checked = {.fill = &AppColors::primary,
                                          .border = &AppColors::primary,
                                          .text = &AppColors::primary,
                                          .fillOpacity = 0.12},
                              .disabledText = &AppColors::textSecondary},
                             parent);
}

}  // namespace tavik::achats
