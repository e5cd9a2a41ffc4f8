/*
 * Stacks a header, an optional fixed strip, a scrolling body and a footer in one column, and works
 * out the height they need together. The content is added through body() and footer(). The holder
 * can ask heightForWidth for a height, which adds up the parts and applies the maximum. When the
 * body's layout changes, the event filter makes the card's layout recompute, then followBodyHeight
 * decides whether the scroll bar may appear. The same decision is taken again at each resize.
 */
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/transparent_scroll_area.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

constexpr int kCoffreCardRadius = radius::block;
// Shared as the left margin of the header, strip, body and footer, so that their contents line up.
constexpr int kCoffreCardSide = 24;

// Measures one part at a given width. Wrapped labels grow taller as the width shrinks, so the
// layout's height for that width is preferred to its plain size hint. isHidden() is false for a
// child whose parent simply isn't shown yet, so parts count before the card first appears, while
// an explicitly hidden part counts as zero.
int hauteurPour(const QWidget* widget, int width) {
    if (widget->isHidden()) {
        return 0;
    }
    const QLayout* layout = widget->layout();
    if (layout && layout->hasHeightForWidth()) {
        return layout->totalHeightForWidth(width);
    }
    return layout ? layout->totalSizeHint().height() : widget->sizeHint().height();
}

}  // namespace

// The object name is also the prefix of the icon, title, subtitle and close button names, so
// changing it renames them all.
CoffreSheetCard::CoffreSheetCard(const QString& objectName, int maxWidth, Header header, int maxHeight,
                                 QWidget* parent)
    : QWidget(parent), maxWidth_(maxWidth), maxHeight_(maxHeight) {
    setObjectName(objectName);
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    header_ = new QWidget(this);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(kCoffreCardSide, space::s20, space::s16, space::s12);
    row->setSpacing(space::s12);
    if (header.icon) {
        auto* icon = new QLabel(header_);
        icon->setObjectName(objectName + u"Icone"_s);
        icon->setPixmap(
            kitIconForButton(*header.icon, 24, header.iconColor, header.iconColor).pixmap(24, 24));
        icon->setFixedSize(24, 24);
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    auto* title = new WrapLabel(header.title, header_);
    title->setObjectName(objectName + u"Titre"_s);
    title->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    texts->addWidget(title);
    if (header.subtitle) {
        auto* subtitle = new WrapLabel(*header.subtitle, header_);
        subtitle->setObjectName(objectName + u"SousTitre"_s);
        subtitle->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(subtitle);
        texts->addWidget(subtitle);
    }
    // The stretch gives the texts the spare width, which wraps them and keeps the close button at
    // the right edge.
    row->addLayout(texts, 1);
    if (header.closeButton) {
        close_ = new IconButton(KitIcon::close, u"Fermer"_s, header_);
        close_->setObjectName(objectName + u"Fermer"_s);
        connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
        row->addWidget(close_, 0, Qt::AlignTop);
    }
    outer->addWidget(header_);

    scroll_ = framelessScrollArea(this);
    bodyContent_ = new QWidget;
    transparentScrollArea(bodyContent_, scroll_);
    // The body paints nothing either: the sheet's rounded corners show through it.
    bodyContent_->setAutoFillBackground(false);
    // Layout requests from the body's contents reach this widget, and eventFilter needs them to
    // notice a change of height.
    bodyContent_->installEventFilter(this);
    body_ = new QVBoxLayout(bodyContent_);
    body_->setContentsMargins(kCoffreCardSide, space::s4, kCoffreCardSide, space::s12);
    body_->setSpacing(space::s12);
    // The body is the one stretched item: it takes spare height, and it scrolls when the card is
    // shorter than its content, while the header and footer stay in view.
    outer->addWidget(scroll_, 1);

    footerHost_ = new QWidget(this);
    footer_ = new QVBoxLayout(footerHost_);
    footer_->setContentsMargins(kCoffreCardSide, space::s8, kCoffreCardSide, space::s20);
    footer_->setSpacing(space::s8);
    outer->addWidget(footerHost_);
}

void CoffreSheetCard::addFixedUnderHeader(QWidget* first, QWidget* second) {
    // The strip is created at the first call; later calls append to it, below the widgets already
    // there.
    if (!fixed_) {
        fixed_ = new QWidget(this);
        auto* column = new QVBoxLayout(fixed_);
        column->setContentsMargins(kCoffreCardSide, 0, kCoffreCardSide, space::s8);
        column->setSpacing(space::s8);
        // Index 1 lies between the header and the scroll area. The cast relies on the constructor
        // having installed a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, fixed_);
    }
    for (QWidget* widget : {first, second}) {
        if (widget) {
            fixed_->layout()->addWidget(widget);
        }
    }
}

// Measures the body's content itself, because a scroll area's own hint does not follow the full
// height of what it holds. The width is capped first, since the card cannot grow past its maximum:
// measuring wrapped text any wider would give too small a height.
int CoffreSheetCard::naturalHeight(int width) const {
    const int inner = std::min(width, maxWidth_);
    return hauteurPour(header_, inner) + (fixed_ ? hauteurPour(fixed_, inner) : 0) +
           hauteurPour(bodyContent_, inner) + (footer_->isEmpty() ? 0 : hauteurPour(footerHost_, inner)) + 2;
}

int CoffreSheetCard::heightForWidth(int width) const {
    // With a maximum of 400 and parts needing 520, the card asks for 400 and the body scrolls; a
    // maximum of 0 leaves 520.
    const int height = naturalHeight(width);
    return maxHeight_ > 0 ? std::min(height, maxHeight_) : height;
}

void CoffreSheetCard::followBodyHeight() {
    // Given the height its body asks for, the body shows whole without a bar. Qt keeps a bar once it
    // has shown (the narrower body wrapping taller than the room it asked for), so it is turned off
    // here rather than left to the scroll area.
    scroll_->setVerticalScrollBarPolicy(height() >= naturalHeight(width()) ? Qt::ScrollBarAlwaysOff
                                                                           : Qt::ScrollBarAsNeeded);
}

// A resize can change the available height as well as the height the wrapped text needs, so the
// bar is decided again.
void CoffreSheetCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followBodyHeight();
}

bool CoffreSheetCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bodyContent_ && event->type() == QEvent::LayoutRequest) {
        // The body grew or shrank (an error line): the card asks for its new height, which the
        // scroll area between them would keep from its holder, and may need its bar once placed.
        layout()->invalidate();
        // Queued so that it runs after the current event: a direct call would compare the new
        // content with the height the card had before its holder could resize it.
        QMetaObject::invokeMethod(this, &CoffreSheetCard::followBodyHeight, Qt::QueuedConnection);
    }
    // The event is passed on, not consumed, so the body still lays itself out.
    return QWidget::eventFilter(watched, event);
}

// The hint is taken at the maximum width; a narrower holder must ask heightForWidth, since the
// text then wraps onto more lines.
QSize CoffreSheetCard::sizeHint() const {
    return {maxWidth_, heightForWidth(maxWidth_)};
}

void CoffreSheetCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath carte;
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border sharp and
    // inside the widget: a width of 200 is drawn from 0.5 to 199.5.
    carte.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCoffreCardRadius, kCoffreCardRadius);
    // Filled before the outline, or the fill would cover the inner half of the border.
    painter.fillPath(carte, colors(this).surface);
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(carte);
}

}  // namespace tavik::comptabilite
