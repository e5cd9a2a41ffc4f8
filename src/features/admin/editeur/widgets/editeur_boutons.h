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

// A button of the given kind. Under a page or sheet that holds the area's button sheet
// (installerBoutonsEditeur) it takes its look from there, told apart by its kind's property;
// elsewhere (no such ancestor yet) it carries the same rules in a sheet of its own.
QPushButton* boutonEditeur(QWidget* parent, const QString& libelle, ButtonKind sorte,
                           std::optional<KitIcon> icone, const QString& nom, std::function<void()> onClic);

// Gives `racine` (a page or a sheet of the area, before its content is made) the one sheet of
// the buttons of every kind: each button's own sheet was parsed, matched and polished apart,
// a fifth of showing the VAT return page.
void installerBoutonsEditeur(QWidget* racine);

// A list's empty state with, when given, its button centred under it, as the lists show them.
QWidget* blocVideEditeur(EmptyStateWidget* vide, QPushButton* bouton);

}  // namespace tavik::editeur
