#include "features/staff/pos/widgets/payment_drawer.h"

#include "features/staff/pos/sheets/pos_checkout_actions.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "shared/utils/reduce_motion.h"
#include "shared/widgets/fitting_scroll_area.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>

namespace tavik::pos {
namespace {

// A light blur of the page behind: scaled down, then smoothly back up.
QPixmap blurredBackdropOf(QWidget* page) {
    const QPixmap shot = page->grab();
    if (shot.isNull()) {
        return shot;
    }
    const QSize small = shot.size() / 4;
    return shot.scaled(small.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

PaymentDrawer::PaymentDrawer(Scope scope, QWidget* page) : QWidget(page), scope_(scope), page_(page) {
    setObjectName(QStringLiteral("paymentDrawer"));
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("paymentDrawerPanel"));
    frame_->setAutoFillBackground(true);
    QPalette p = frame_->palette();
    p.setColor(QPalette::Window, c.card);
    frame_->setPalette(p);
    frame_->setFixedWidth(kPanelWidth);
    auto* frameColumn = new QVBoxLayout(frame_);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);
    auto* scroll = new FittingScrollArea(frame_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel_ = new PaymentPanel(scope_, PaymentPanelLayout::desktop, scroll);
    scroll->setWidget(panel_);
    frameColumn->addWidget(scroll, 1);
    // Validating stays in reach without scrolling, whatever the window's height.
    QWidget* footer = panel_->footer();
    footer->setParent(frame_);
    frameColumn->addWidget(footer);
    footer->show();
    row->addWidget(frame_);

    // The fade's effect lives only while it runs: a graphics effect left on the drawer, even
    // disabled, keeps the window from flushing the drawer's painting to an X display.
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(250);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect())) {
            opacity->setOpacity(v.toDouble());
        }
    });
    connect(fade_, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });

    hide();
    page_->installEventFilter(this);
    scope_.listen(
        posCheckoutProvider, this, [this](const PosCheckoutState& state) { setOpen(state.isDrawerOpen); },
        FireImmediately);
    drainPosCheckoutActionsWhileShown(page_, scope_);
}

void PaymentDrawer::setOpen(bool open) {
    if (open == open_) {
        return;
    }
    open_ = open;
    if (!open) {
        fade_->stop();
        setGraphicsEffect(nullptr);
        hide();
        backdrop_ = {};
        panel_->resetCashPad();
        return;
    }
    backdrop_ = blurredBackdropOf(page_);
    fitToPage();
    show();
    raise();
    if (!reduceMotion()) {
        auto* opacity = new QGraphicsOpacityEffect(this);
        opacity->setOpacity(0);
        setGraphicsEffect(opacity);
        fade_->start();
    }
}

bool PaymentDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize && open_) {
        fitToPage();
    }
    return QWidget::eventFilter(watched, event);
}

void PaymentDrawer::fitToPage() {
    // Never wider than the page: on a narrow window the panel takes the whole width rather than
    // run past its right edge.
    frame_->setFixedWidth(std::min(kPanelWidth, page_->width()));
    panel_->setCompact(page_->width() < kPanelWidth);
    setGeometry(page_->rect());
}

void PaymentDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect left(0, 0, width() - frame_->width(), height());
    if (!backdrop_.isNull()) {
        painter.drawPixmap(left, backdrop_, QRect(QPoint(0, 0), left.size() * backdrop_.devicePixelRatio()));
    }
    QColor veil = colors(this).black;
    veil.setAlphaF(0.12);
    painter.fillRect(left, veil);
}

void PaymentDrawer::mousePressEvent(QMouseEvent* event) {
    // The page under the blur cannot be used while paying.
    event->accept();
}

}  // namespace tavik::pos
