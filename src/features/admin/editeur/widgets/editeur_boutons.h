#pragma once

// The standard buttons of the bookkeeping pages: a kind, a label, an optional icon, a name.

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"

#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace tavik::editeur {

QPushButton* boutonEditeur(QWidget* parent, const QString& libelle, ButtonKind sorte,
                           std::optional<KitIcon> icone, const QString& nom, std::function<void()> onClic);

}  // namespace tavik::editeur
