#pragma once

// The messages the menu's and the product's forms share: one wording a case, whichever form the
// manager is in.

#include <QString>

namespace tavik::catalogue::catalogue_form_messages {

// The name left blank.
inline const QString kNomRequis = QStringLiteral("Le champ « Nom » est requis.");
// No category chosen.
inline const QString kCategorieRequise = QStringLiteral("Sélectionnez une catégorie");
// A price that does not read as a number (left blank too).
inline const QString kPrixInvalide = QStringLiteral("Prix invalide");

}  // namespace tavik::catalogue::catalogue_form_messages
