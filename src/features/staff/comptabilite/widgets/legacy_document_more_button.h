#pragma once

// The "more actions" control of a vault row: a bordered 32 × 32 square that opens the row's menu
// anchored on it ("Aperçu", "Télécharger", "Propriétés", then "Supprimer" after a line). Each
// entry shows only when its action is given; "Propriétés" is always there.

#include "features/staff/comptabilite/widgets/coffre_square_button.h"

#include <functional>

namespace tavik {
struct TavikPopoverItem;
}

namespace tavik::comptabilite {

struct LegacyDocumentActions {
    std::function<void()> onApercu{};
    std::function<void()> onTelecharger{};
    std::function<void()> onProprietes{};
    std::function<void()> onSupprimer{};
};

class LegacyDocumentMoreButton : public CoffreSquareButton {
    Q_OBJECT
  public:
    LegacyDocumentMoreButton(LegacyDocumentActions actions, bool enabled, QWidget* parent = nullptr);

    // The menu's entries, in order.
    QList<TavikPopoverItem> items() const;

  private:
    void openMenu();

    LegacyDocumentActions actions_;
};

}  // namespace tavik::comptabilite
