/*
 * Builds the whole dialog once, in the constructor, from the order it receives: a heading that
 * stays in place and, under it, a scrolling column with the code block and the label and value
 * rows. There is no update path, so the dialog goes on showing the order as it was when opened,
 * even if the board reloads behind it. showCcOrderDetail hands the sheet to the modal layer and
 * waits there; the close button ends that wait through closeTavikModal. The height limit is left
 * to the show event, because it depends on the window.
 */
#include "features/staff/click_and_collect/sheets/cc_order_detail_sheet.h"

#include "core/utils/money.h"
#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"
#include "features/staff/click_and_collect/widgets/cc_status_badge.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;

namespace {

// The tinted frame around the pickup code.
class CcPickupBlock : public QWidget {
  public:
    // A missing code is written as a dash so the block keeps its place in the column. A code that
    // is present but empty stays empty, since value_or replaces only an absent one.
    explicit CcPickupBlock(const std::optional<QString>& code, QWidget* parent) : QWidget(parent) {
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s16, space::s14, space::s16, space::s14);
        column->setSpacing(space::s4);
        auto* label = new QLabel(u"CODE RETRAIT"_s, this);
        AppTextStyle caption = t.labelSmall.weight(600).withColor(c.textSecondary);
        // The spacing is set on a local copy of the style, which leaves the theme's own labelSmall
        // untouched for its other users.
        caption.letterSpacing = 1.2;
        caption.applyTo(label);
        column->addWidget(label);
        auto* value = new QLabel(code.value_or(u"—"_s), this);
        value->setObjectName(u"cc-detail-pickup-code"_s);
        AppTextStyle big = t.headlineMedium.weight(800).withColor(c.primary);
        big.letterSpacing = 2;
        big.applyTo(value);
        column->addWidget(value);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        painter.setPen(QPen(withOpacity(c.primary, 0.40), 1));
        painter.setBrush(withOpacity(c.primary, 0.12));
        // A pen one pixel wide straddles its path, so the rectangle is drawn in by half a pixel: a
        // 200 by 80 block is outlined from 0.5 to 199.5 and from 0.5 to 79.5. Without this, half
        // of the stroke would fall outside the widget and be clipped.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    }
};

// The icon and the label have fixed widths, 18 and 150, so the values of successive rows start at
// the same place. Everything is aligned to the top, which keeps icon and label beside the first
// line when a long value wraps. `parent` must be the widget that `column` lays out.
void addCcInfoRow(QVBoxLayout* column, QWidget* parent, KitIcon icon, const QString& label,
                  const QString& value) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QHBoxLayout();
    row->setSpacing(space::s10);
    auto* mark = new QLabel(parent);
    mark->setPixmap(kitIconPixmap(icon, 18, c.textSecondary));
    mark->setFixedSize(18, 18);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* name = new QLabel(label, parent);
    name->setWordWrap(true);
    name->setFixedWidth(150);
    t.bodyMedium.withColor(c.textSecondary).applyTo(name);
    row->addWidget(name, 0, Qt::AlignTop);
    auto* shown = new QLabel(value, parent);
    // The name follows the visible label, as in "cc-detail-Client": rewording a label renames its
    // value widget, and two rows with the same label could not be told apart.
    shown->setObjectName(u"cc-detail-"_s + label);
    shown->setWordWrap(true);
    t.bodyMedium.weight(500).withColor(c.textPrimary).applyTo(shown);
    row->addWidget(shown, 1, Qt::AlignTop);
    column->addLayout(row);
}

}  // namespace

CcOrderDetailSheet::CcOrderDetailSheet(const ClickAndCollectOrder& order, QWidget* parent)
    : KitCard(Fill::surface, kWidth, 20, parent) {
    setObjectName(u"ccOrderDetailSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s22, space::s18, space::s18, space::s20);
    column->setSpacing(space::s14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(space::s10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s6);
    auto* title = new QLabel(order.numeroCommandeCode.value_or(u"Commande"_s), body);
    title->setObjectName(u"cc-detail-title"_s);
    title->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    // The left alignment keeps the badge at its own width instead of stretching it across the
    // column.
    titles->addWidget(newCcStatusBadge(order.statutCc, body), 0, Qt::AlignLeft);
    heading->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, body, 32, 18);
    close->setObjectName(u"cc-detail-close"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    heading->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* details = new QWidget;
    auto* list = new QVBoxLayout(details);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::s12);
    list->addWidget(new CcPickupBlock(order.pickupCode, details));
    addCcInfoRow(list, details, KitIcon::clock, u"Heure de commande"_s, ccFormatDateTime(order.dateHeure));
    const QString name = order.clientNom.value_or(QString()).trimmed();
    // An absent name, an empty one and one made of spaces all end as "Non renseigné". The phone
    // below is trimmed in the same way, but its row is left out.
    addCcInfoRow(list, details, KitIcon::person, u"Client"_s, name.isEmpty() ? u"Non renseigné"_s : name);
    const QString phone = order.clientTel.value_or(QString()).trimmed();
    if (!phone.isEmpty()) {
        addCcInfoRow(list, details, KitIcon::tablet, u"Téléphone"_s, phone);
    }
    addCcInfoRow(list, details, KitIcon::shoppingCart, u"Articles"_s, QString::number(order.nbArticles));
    addCcInfoRow(list, details, KitIcon::euro, u"Total"_s, formatPriceDoubleToFrench(order.total, true));
    // Only the exact code "FERMEE" reads as paid; any other value, an unknown one included, is
    // shown as open.
    addCcInfoRow(list, details, KitIcon::receipt, u"Commande"_s,
                 order.statutCommande == "FERMEE"_L1 ? u"Fermée (payée)"_s : u"Ouverte"_s);
    // Takes the spare height when the viewport is taller than the rows, which would otherwise be
    // spread apart.
    list->addStretch();
    auto* scroll = new FittingScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    // The details follow the viewport's width, so long values wrap; this is what allows the
    // horizontal bar to be turned off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(details);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for the widget it receives, so it is turned
    // off after that call. Set earlier, it would be overwritten and the details would paint their
    // own background over the card.
    details->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    setContent(body);
}

// Before the sheet is placed in its modal, window() can be the sheet itself, so the limit is
// computed here. A window 745 high gives 670.5, cut to 670.
void CcOrderDetailSheet::showEvent(QShowEvent* event) {
    KitCard::showEvent(event);
    // At most 90 % of the window's height; the details scroll inside.
    setMaximumHeight(int(window()->height() * 0.9));
}

// The order is taken by value because a coroutine does not keep the target of a reference
// parameter alive while it is suspended.
QCoro::Task<> showCcOrderDetail(QWidget* context, ClickAndCollectOrder order) {
    auto shown = showTavikModal(context, std::make_unique<CcOrderDetailSheet>(order),
                                {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_await shown;
}

}  // namespace tavik::click_and_collect
