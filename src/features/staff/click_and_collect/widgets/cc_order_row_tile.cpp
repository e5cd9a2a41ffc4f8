/*
 * Lays out an order as a tappable row in which the middle column takes the spare width and the
 * time, code chip and chevron keep their own. Wording and badge come from the helpers the detail
 * dialog uses too, so both present an order alike. The labels are filled once, in the constructor,
 * so a changed order needs a new tile.
 */
#include "features/staff/click_and_collect/widgets/cc_order_row_tile.h"

#include "core/utils/money.h"
#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"
#include "features/staff/click_and_collect/widgets/cc_status_badge.h"
#include "shared/components/elided_label.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

// The order is copied into the tile, so order() stays valid after a reload replaces the list it
// came from.
CcOrderRowTile::CcOrderRowTile(const ClickAndCollectOrder& order, std::function<void()> onTap,
                               QWidget* parent)
    : TappableCard(std::move(onTap), 16, parent), order_(order) {
    // Only this name is unique, through the order's id. The names of the children repeat in each
    // row, so they have to be looked up inside one tile.
    setObjectName(u"cc-order-row-"_s + order.id);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s16, space::s14, space::s12, space::s14);
    row->setSpacing(space::s12);

    auto* when = new QVBoxLayout();
    when->setSpacing(space::s2);
    auto* time = new QLabel(ccFormatHourMinute(order.dateHeure), this);
    time->setObjectName(u"cc-order-time"_s);
    t.titleMedium.weight(700).applyTo(time);
    when->addWidget(time);
    auto* count = new QLabel(QString::number(order.nbArticles) + u" art."_s, this);
    t.labelSmall.withColor(c.textSecondary).applyTo(count);
    when->addWidget(count);
    // Held at the top without a stretch: a stretch would let the row grow into the page's spare
    // height when the day has few orders.
    row->addLayout(when);
    row->setAlignment(when, Qt::AlignTop);

    auto* middle = new QVBoxLayout();
    middle->setSpacing(space::s6);
    // Held to a single line: a long customer name is elided instead of making the row taller.
    auto* line = new ElidedLabel(ccClientLine(order), 1, this);
    line->setObjectName(u"cc-order-client"_s);
    line->setTextStyle(t.bodyMedium.weight(600));
    middle->addWidget(line);
    auto* facts = new QWidget(this);
    // The badge and the total sit side by side, and the total moves under the badge when the
    // column is too narrow for both.
    auto* flow = new FlowLayout(facts, 8, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(newCcStatusBadge(order.statutCc, facts));
    auto* total = new QLabel(formatPriceDoubleToFrench(order.total, true), facts);
    t.bodySmall.weight(600).withColor(c.textSecondary).applyTo(total);
    flow->addWidget(total);
    middle->addWidget(facts);
    row->addLayout(middle, 1);

    row->addWidget(new CcPickupCodeChip(order.pickupCode, this), 0, Qt::AlignVCenter);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitIconPixmap(KitIcon::chevronRight, 22, c.textSecondary));
    chevron->setFixedSize(22, 22);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

CcPickupCodeChip::CcPickupCodeChip(const std::optional<QString>& code, QWidget* parent) : QWidget(parent) {
    setObjectName(u"cc-pickup-code"_s);
    // Its own width, never more: the customer's line beside it takes the rest of the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const AppColors& c = colors(this);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(space::s10, space::s6, space::s10, space::s6);
    auto* text = new QLabel(code.value_or(u"—"_s), this);
    AppTextStyle style = textStyles(this).titleSmall.weight(800).withColor(c.primary);
    style.letterSpacing = 1;
    style.applyTo(text);
    // The font is read back after applyTo, so the style's size and weight are kept and only the
    // hint is added. Qt consults the hint when it has to choose a replacement for a family it
    // cannot find.
    QFont font = text->font();
    font.setStyleHint(QFont::Monospace);
    text->setFont(font);
    box->addWidget(text);
}

// Paints the background only; the code is a child label, which Qt draws afterwards, on top.
void CcPickupCodeChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    painter.setPen(QPen(withOpacity(c.primary, 0.40), 1));
    painter.setBrush(withOpacity(c.primary, 0.12));
    // Drawn in by half the pen's width so the outline is not clipped at the edges: a chip 70 wide
    // is outlined from 0.5 to 69.5.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
}

}  // namespace tavik::click_and_collect
