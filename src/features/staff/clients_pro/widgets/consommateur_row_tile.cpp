/*
 * Lays a consumer out as one large button: the identity takes two shares of the stretch, the
 * status and the creation date one each. The date column gives way on a mobile width. Its
 * visibility is set when the tile is built, again on each show, and by the watcher while the tile
 * lives.
 */
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"

#include "core/utils/date_format.h"
#include "core/utils/json_reader.h"
#include "features/staff/clients_pro/utils/clients_pro_search.h"
#include "features/staff/clients_pro/widgets/clients_pro_list_parts.h"
#include "shared/components/elided_label.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

ConsommateurRowTile::ConsommateurRowTile(const ClientProConsommateur& consommateur,
                                         std::function<void()> onTap, QWidget* parent)
    : LayoutButton(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    QHBoxLayout* row =
        tileRow(this, u"consommateurRowTile"_s, consommateurInitials(consommateur), std::move(onTap));
    row->addWidget(identityBlock(consommateur.prenom.value_or(QString()) + u' ' + consommateur.nom,
                                 u"consommateurName"_s, consommateur.email.value_or(QString()),
                                 consommateur.telephone, this),
                   2);

    QWidget* statut =
        captionOver(u"STATUT"_s, statusBadge(consommateur.actif ? u"Activé"_s : u"Désactivé"_s, this), this);
    // Lets clicks and hover through to the button beneath, so a tap on the badge is a tap on the
    // tile.
    statut->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(statut, 1);

    auto* created = new ElidedLabel(formatSmartDateFr(json::formatInstant(consommateur.createdAt)), 1);
    created->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    created_ = captionOver(u"CRÉÉ LE"_s, created, this);
    created_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(created_, 1);

    // A first value only: the tile may not be in its window yet, so showEvent() works it out
    // again.
    created_->setVisible(!isMobile(this));
}

void ConsommateurRowTile::showEvent(QShowEvent* event) {
    // Qt has polished the widget by the time it is shown, so that polish can no longer undo the
    // policy set here.
    applyTilePolicy(this);
    // Watched once the tile sits in its window: a list builds its tiles before it is placed.
    if (!watcher_) {
        watcher_ = new WidthClassWatcher(
            this, [this](WidthClass widthClass) { created_->setVisible(widthClass != WidthClass::mobile); });
    }
    created_->setVisible(!isMobile(this));
    LayoutButton::showEvent(event);
}

}  // namespace tavik::clients_pro
