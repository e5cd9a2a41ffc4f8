#pragma once

// The standard buttons of the bookkeeping pages: a kind, a label, an optional icon, a name.

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"

#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace tavik {
class EmptyStateWidget;
}

namespace tavik::editeur {

// A standard button of the given kind (its look is the application sheet's, named by its kind).
QPushButton* boutonEditeur(QWidget* parent, const QString& libelle, ButtonKind sorte,
                           std::optional<KitIcon> icone, const QString& nom, std::function<void()> onClic);

// A list's empty state with, when given, its button centred under it, as the lists show them.
QWidget* blocVideEditeur(EmptyStateWidget* vide, QPushButton* bouton);

}  // namespace tavik::editeur
