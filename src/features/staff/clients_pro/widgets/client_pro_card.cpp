/*
 * Lays out one account as a clickable tile whose columns depend on the window's width class. The
 * constructor builds all the columns once, and `applyWidthClass` then only shows or hides the last
 * two. It runs at construction, on each showing and on each change the watcher reports, so the
 * columns follow a resize without being rebuilt.
 */
#include "features/staff/clients_pro/widgets/client_pro_card.h"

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

ClientProCard::ClientProCard(const ClientPro& client, std::function<void()> onTap, QWidget* parent)
    : LayoutButton(parent) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The initial skips leading spaces: " dupont" gives "D", and a blank name gives an empty one.
    QHBoxLayout* row =
        tileRow(this, u"clientProCard"_s, client.raisonSociale.trimmed().left(1).toUpper(), std::move(onTap));
    row->addWidget(identityBlock(client.raisonSociale, u"clientProRaisonSociale"_s, client.contactEmail,
                                 client.contactTelephone, this),
                   2);

    row->addWidget(captionOver(u"STATUT"_s, statusBadge(cardLabel(client.statut), this), this), 1);

    auto* frequence = new ElidedLabel(wireCode(client.frequenceFacturation), 1);
    frequence->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    frequence_ = captionOver(u"FRÉQUENCE FACTURATION"_s, frequence, this);
    row->addWidget(frequence_, 1);

    auto* jour = new ElidedLabel(formatJourFacturation(client), 2);
    jour->setAlignment(Qt::AlignRight);
    jour->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    jour_ = captionOver(u"JOUR DE FACTURATION"_s, jour, this, Qt::AlignRight);
    row->addWidget(jour_, 1);

    // Lets clicks on these columns fall through to the card, whose tap action would otherwise miss
    // them.
    for (QWidget* column : {frequence_, jour_}) {
        column->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    applyWidthClass();
}

void ClientProCard::showEvent(QShowEvent* event) {
    applyTilePolicy(this);
    // Watched from the first showing on, once the card sits in its window: a list builds its cards
    // before it is placed.
    if (!watcher_) {
        watcher_ = new WidthClassWatcher(this, [this](WidthClass) { applyWidthClass(); });
    }
    applyWidthClass();
    LayoutButton::showEvent(event);
}

// Mobile shows neither column, desktop shows both, and a width between them shows the frequency
// alone.
void ClientProCard::applyWidthClass() {
    const WidthClass widthClass = widthClassOf(this);
    frequence_->setVisible(widthClass != WidthClass::mobile);
    jour_->setVisible(widthClass == WidthClass::desktop);
}

}  // namespace tavik::clients_pro
