#include "shared/components/popover/tavik_popover.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/components/elided_label.h"
#include "shared/components/popover/popover_placement.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

// Runs an action on the next turn of the event loop, after whatever closes the menu.
void later(const std::function<void()>& action) {
    if (action) {
        QTimer::singleShot(0, qApp, action);
    }
}

class PopoverCard : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        painter.setPen(QPen(c.border, 1));
        painter.setBrush(c.popover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

class PopoverTile : public QPushButton {
  public:
    PopoverTile(const TavikPopoverItem& item, QWidget* parent)
        : QPushButton(item.subtitle.isEmpty() ? item.label : QString(), parent) {
        const AppColors& c = colors(this);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setAccessibleName(item.label);
        if (item.subtitle.isEmpty()) {
            setFixedHeight(PopoverGeometry::kItemHeight);
            if (item.icon) {
                setIcon(kitIconForButton(*item.icon, 16, c.textSecondary, c.textTertiary));
                setIconSize(QSize(16, 16));
            }
        } else {
            setFixedHeight(PopoverGeometry::kItemWithSubtitleHeight);
            setAccessibleDescription(item.subtitle);
            addTwoLines(item, c);
        }
        textStyles(this).bodyMedium.applyTo(this);
        setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; color: %1; "
                           "background: transparent; } QPushButton:hover { background: %2; }")
                .arg(sheetColor(c.textSecondary), sheetColor(c.surfaceMuted)));
    }

  private:
    // The label over its subtitle, beside the icon; clicks go through them to the tile.
    void addTwoLines(const TavikPopoverItem& item, const AppColors& c) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(space::s16, 0, space::s12, 0);
        row->setSpacing(space::s6);
        if (item.icon) {
            auto* icon = new QLabel(this);
            icon->setPixmap(kitIconPixmap(*item.icon, 16, c.textSecondary));
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(icon, 0, Qt::AlignVCenter);
        }
        auto* lines = new QVBoxLayout;
        lines->setSpacing(space::s2);
        // A card at most 240 wide: a longer title or subtitle ends with an ellipsis rather than
        // running past the card's edge.
        auto* title = new ElidedLabel(item.label, 1, this);
        title->setObjectName(QStringLiteral("popoverItemTitle"));
        // The weight of a one-line entry's caption.
        textStyles(this).bodyMedium.weight(600).withColor(c.textSecondary).applyTo(title);
        auto* subtitle = new ElidedLabel(item.subtitle, 1, this);
        subtitle->setObjectName(QStringLiteral("popoverItemSubtitle"));
        textStyles(this).bodySmall.withColor(c.textTertiary).applyTo(subtitle);
        for (QLabel* line : {static_cast<QLabel*>(title), static_cast<QLabel*>(subtitle)}) {
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            lines->addWidget(line);
        }
        row->addLayout(lines, 1);
    }
};

}  // namespace

PopoverItemsList::PopoverItemsList(const QList<TavikPopoverItem>& items,
                                   std::function<void(const TavikPopoverItem&)> onChoose, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("popoverItems"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(PopoverGeometry::kListPadding), 0, int(PopoverGeometry::kListPadding));
    column->setSpacing(0);
    for (const TavikPopoverItem& item : items) {
        if (item.isSeparator) {
            column->addSpacing(space::s4);
            auto* line = new QFrame(this);
            line->setObjectName(QStringLiteral("popoverSeparator"));
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(sheetColor(colors(this).border)));
            column->addWidget(line);
            column->addSpacing(space::s4);
            continue;
        }
        auto* tile = new PopoverTile(item, this);
        connect(tile, &QPushButton::clicked, this, [onChoose, item] { onChoose(item); });
        column->addWidget(tile);
    }
}

TavikPopoverOverlay::TavikPopoverOverlay(QWidget* window, QWidget* anchor,
                                         const QList<TavikPopoverItem>& items, QRect area)
    : QWidget(window) {
    setObjectName(QStringLiteral("popoverOverlay"));
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
    card_ = new PopoverCard(this);
    card_->setObjectName(QStringLiteral("popoverCard"));
    auto* layout = new QVBoxLayout(card_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoverItemsList(
        items,
        [this](const TavikPopoverItem& item) {
            dismiss();
            later(item.onTap);
        },
        card_));
    int entries = 0;
    int separators = 0;
    int subtitled = 0;
    for (const TavikPopoverItem& item : items) {
        (item.isSeparator ? separators : entries) += 1;
        subtitled += !item.isSeparator && !item.subtitle.isEmpty() ? 1 : 0;
    }
    const qreal estimated = estimatePopoverHeight(entries, separators, subtitled);
    if (area.isEmpty()) {
        area = anchor->rect();
    }
    const QPointF anchorTopLeft = anchor->mapTo(window, area.topLeft());
    const QPointF topLeft = resolvePopoverPosition(anchorTopLeft, area.size(), size(), estimated);
    card_->setGeometry(QRectF(topLeft, QSizeF(PopoverGeometry::kMaxWidth, estimated)).toRect());
    if (!reduceMotion()) {
        auto* fade = new QGraphicsOpacityEffect(card_);
        card_->setGraphicsEffect(fade);
        auto* animation = new QPropertyAnimation(fade, "opacity", card_);
        animation->setDuration(150);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(animation, &QPropertyAnimation::finished, card_,
                [this] { card_->setGraphicsEffect(nullptr); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

// A menu that goes with its window still completes its opener, through the event loop as a modal
// does: never inside the window's teardown.
TavikPopoverOverlay::~TavikPopoverOverlay() {
    if (!closed_.isResolved()) {
        const OneShot<bool> pending = closed_;
        QMetaObject::invokeMethod(
            qApp, [pending] { pending.resolve(true); }, Qt::QueuedConnection);
    }
}

void TavikPopoverOverlay::dismiss() {
    if (dismissed_) {
        return;
    }
    dismissed_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Out of the window at once, so that nothing reaches it before it is deleted.
    setParent(nullptr);
    deleteLater();
    closed_.resolve(true);
}

void TavikPopoverOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!card_->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
}

void TavikPopoverOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<> showTavikPopover(QWidget* anchor, QList<TavikPopoverItem> items, QRect area) {
    if (items.isEmpty() || anchor == nullptr || !anchor->isVisible() || anchor->size().isEmpty()) {
        co_return;
    }
    QWidget* window = anchor->window();
    if (isMobile(window->width())) {
        auto content = std::make_unique<QWidget>();
        content->setObjectName(QStringLiteral("popoverSheet"));
        auto* column = new QVBoxLayout(content.get());
        column->setContentsMargins(0, 0, 0, 0);
        QWidget* raw = content.get();
        column->addWidget(new PopoverItemsList(
            items,
            [raw](const TavikPopoverItem& item) {
                closeTavikModal(raw);
                later(item.onTap);
            },
            raw));
        auto sheet = showTavikModalAny(anchor, std::move(content));
        co_await sheet;
        co_return;
    }
    auto* overlay = new TavikPopoverOverlay(window, anchor, items, area);
    const OneShot<bool> closed = overlay->closed();
    co_await closed;
}

}  // namespace tavik
