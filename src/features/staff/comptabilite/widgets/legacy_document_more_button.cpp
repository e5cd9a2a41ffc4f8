/*
 * Turns the actions given to a vault row into a popover menu and opens it on a click. The
 * constructor keeps the actions and wires the click; the entries are built from them again at each
 * opening, and an empty action yields no entry, apart from the properties one.
 */
#include "features/staff/comptabilite/widgets/legacy_document_more_button.h"

#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/popover/tavik_popover.h"

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

LegacyDocumentMoreButton::LegacyDocumentMoreButton(LegacyDocumentActions actions, bool enabled,
                                                   QWidget* parent)
    : CoffreSquareButton(KitIcon::moreVertical, u"Plus d'actions"_s, 32, parent),
      actions_(std::move(actions)) {
    setObjectName(u"legacyDocumentMore"_s);
    setEnabled(enabled);
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QList<TavikPopoverItem> LegacyDocumentMoreButton::items() const {
    QList<TavikPopoverItem> items;
    if (actions_.onApercu) {
        items.append({KitIcon::eye, u"Aperçu"_s, actions_.onApercu});
    }
    if (actions_.onTelecharger) {
        items.append({KitIcon::download, u"Télécharger"_s, actions_.onTelecharger});
    }
    // An empty lambda stands in for a missing action, since calling a null std::function would
    // throw.
    items.append(
        {KitIcon::infoCircle, u"Propriétés"_s, actions_.onProprietes ? actions_.onProprietes : [] {}});
    // The separator is added with the delete entry, so the menu never ends on a bare line.
    if (actions_.onSupprimer) {
        items.append(TavikPopoverItem::separator());
        items.append({KitIcon::trash, u"Supprimer"_s, actions_.onSupprimer});
    }
    return items;
}

void LegacyDocumentMoreButton::openMenu() {
    launch(this, showTavikPopover(this, items()));
}

}  // namespace tavik::comptabilite
