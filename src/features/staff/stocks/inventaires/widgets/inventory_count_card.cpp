/*
 * Builds a stock-take's card once, in its constructor, from the count it is given: title and
 * status badge at the top with an optional delete button beside them, then the two counters, then
 * the author's line when there is one. Opening is left to the base class, which receives onOpen,
 * while the delete button calls its own callback. Nothing here updates a card afterwards, so a
 * changed count needs a new one.
 */
#include "features/staff/stocks/inventaires/widgets/inventory_count_card.h"

#include "features/staff/stocks/inventaires/state/inventaires_filter_state.h"
#include "features/staff/stocks/widgets/inventaire_tint_badge.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// An icon and a text side by side, in one colour.
QWidget* counterChip(KitIcon icon, const QString& text, const QColor& colour, QWidget* parent) {
    auto* chip = new QWidget(parent);
    // Lets clicks on the chip fall through to what lies under it; the card's other passive parts
    // do the same, so the whole surface opens the count.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s6);
    auto* glyph = new QLabel(chip);
    glyph->setPixmap(kitIconPixmap(icon, 16, colour));
    row->addWidget(glyph);
    auto* label = new QLabel(text, chip);
    label->setObjectName(u"inventoryCountCounter"_s);
    // The style is looked up from the parent, which must therefore not be null.
    textStyles(parent).bodySmall.weight(600).withColor(colour).applyTo(label);
    row->addWidget(label);
    return chip;
}

}  // namespace

QString inventaireEcartsText(qint64 ecarts) {
    return ecarts == 1 ? u"1 écart"_s : u"%1 écarts"_s.arg(ecarts);
}

InventoryCountCard::InventoryCountCard(const StockInventoryCount& count, const QString& author,
                                       std::function<void()> onOpen, std::function<void()> onDelete,
                                       QWidget* parent)
    : TappableCard(std::move(onOpen), 16, parent), countId_(count.id) {
    setObjectName(u"inventoryCountCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s20, space::s18, space::s14, space::s18);
    column->setSpacing(space::s12);

    auto* top = new QHBoxLayout;
    top->setSpacing(space::s8);
    auto* identity = new QVBoxLayout;
    identity->setSpacing(space::s8);
    auto* title = new ElidedLabel(u"Inventaire du "_s + inventaireDateFr(count.dateInventaire), 2, this);
    title->setObjectName(u"inventoryCountTitle"_s);
    title->setTextStyle(t.titleMedium.weight(600).withColor(c.textPrimary));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    identity->addWidget(title);
    auto* badge = inventaireTintBadge(this);
    badge->setObjectName(u"inventoryCountStatut"_s);
    showInventaireStatut(badge, count.statut);
    identity->addWidget(badge, 0, Qt::AlignLeft);
    // The stretch of 1 gives the title and badge the spare width, which pushes the delete button
    // to the right edge.
    top->addLayout(identity, 1);
    // This test must come before the callback is moved into the connection below. Without a
    // callback delete_ stays null, so callers of deleteButton() have to check it.
    if (onDelete) {
        delete_ = new IconButton(KitIcon::trash, u"Supprimer"_s, this);
        delete_->setObjectName(u"inventoryCountDelete"_s);
        delete_->setIconColor(c.error);
        connect(delete_, &IconButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
        top->addWidget(delete_, 0, Qt::AlignTop);
    }
    column->addLayout(top);

    auto* counters = new QWidget(this);
    counters->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* flow = new FlowLayout(counters, 16, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // With 12 lines counted out of 40 this reads "12 / 40 comptées". The first arg fills %1 and
    // the second %2, so their order matters.
    flow->addWidget(counterChip(KitIcon::listCheck,
                                u"%1 / %2 comptées"_s.arg(count.lignesComptees).arg(count.totalLignes),
                                c.textSecondary, counters));
    // The warning colour appears from the first line with a discrepancy; at 0 the chip looks like
    // its neighbour.
    flow->addWidget(counterChip(KitIcon::arrowsLeftRight, inventaireEcartsText(count.lignesAvecEcart),
                                count.lignesAvecEcart > 0 ? c.warning : c.textSecondary, counters));
    column->addWidget(counters);

    // Both the creator's id and the name to show are needed; if either is missing or empty the
    // line is left out and takes no space.
    if (count.idUser && !count.idUser->isEmpty() && !author.isEmpty()) {
        auto* authorLine = new ElidedLabel(u"Créé par "_s + author, 1, this);
        authorLine->setObjectName(u"inventoryCountAuthor"_s);
        authorLine->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        authorLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(authorLine);
    }
}

}  // namespace tavik::stocks
