/*
 * Moves one progress value between 0 and 1 and derives both the scrim's opacity and the panel's
 * position from it. open() and close() go through run(), which animates from the current progress,
 * while reset() skips the animation. setDrawerVisible() is where the panel is built, shown, hidden
 * and released. The direction flag picks the easing curves, so it is set before progress moves.
 */
#include "shared/widgets/navigation/slide_in_drawer.h"

#include "theme/context_extensions.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace tavik {

namespace {

// The panel's shadow, as a raised surface casts it on the page.
constexpr int kDrawerShadowWidth = 16;

}  // namespace

SlideInDrawer::SlideInDrawer(QWidget* host, PanelFactory panel)
    : QWidget(host), host_(host), factory_(std::move(panel)), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("slideInDrawer"));
    // The page beneath must stay visible through the translucent scrim, so Qt is told not to paint
    // a background first.
    setAttribute(Qt::WA_NoSystemBackground);
    animation_->setObjectName(QStringLiteral("slideInDrawerAnimation"));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble()); });
    // stop() does not emit finished, so an interrupted closing never hides the drawer here; the
    // test also skips the end of an opening.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (!forward_ && progress_ <= 0.0) {
            setDrawerVisible(false);
        }
    });
    host_->installEventFilter(this);
    setGeometry(host_->rect());
    hide();
}

void SlideInDrawer::open() {
    // The panel has to exist before the first animation step places it. On a reopening during a
    // closing, this does nothing and the same panel slides back.
    setDrawerVisible(true);
    run(true);
}

void SlideInDrawer::close() {
    if (!visible_) {
        return;
    }
    run(false);
}

void SlideInDrawer::reset() {
    animation_->stop();
    progress_ = 0.0;
    setDrawerVisible(false);
}

double SlideInDrawer::scrimOpacity() const {
    static const QEasingCurve in(QEasingCurve::OutQuad);
    static const QEasingCurve out(QEasingCurve::InQuad);
    // At progress 0.5 the scrim is at 0.375 while opening (0.5 × 0.75) and at 0.125 while closing
    // (0.5 × 0.25).
    return kScrimMaxOpacity * (forward_ ? in : out).valueForProgress(progress_);
}

int SlideInDrawer::panelOffset() const {
    static const QEasingCurve in(QEasingCurve::OutCubic);
    static const QEasingCurve out(QEasingCurve::InCubic);
    const double slide = (forward_ ? in : out).valueForProgress(progress_);
    // At progress 0.5 the offset is -34 px while opening and -236 px while closing.
    return int(std::lround(-kPanelWidth * (1.0 - slide)));
}

void SlideInDrawer::run(bool forward) {
    forward_ = forward;
    const double target = forward ? 1.0 : 0.0;
    animation_->stop();
    const double distance = std::abs(target - progress_);
    // Already at the target, no animation starts and no finished signal comes, so a closing has to
    // hide the drawer here.
    if (distance <= 0.0) {
        apply(target);
        if (!forward) {
            setDrawerVisible(false);
        }
        return;
    }
    animation_->setStartValue(progress_);
    animation_->setEndValue(target);
    animation_->setDuration(std::max(1, int(std::lround(kDurationMs * distance))));
    animation_->start();
}

void SlideInDrawer::apply(double progress) {
    progress_ = progress;
    // A fully clear scrim lets every click through to the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, scrimOpacity() <= 0.0);
    placePanel();
    update();
}

void SlideInDrawer::setDrawerVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (visible) {
        if (!panel_) {
            panel_ = factory_(this);
            panel_->setObjectName(panel_->objectName().isEmpty() ? QStringLiteral("drawerPanel")
                                                                 : panel_->objectName());
        }
        setGeometry(host_->rect());
        // Progress is 0 when a closed drawer opens, so the panel is first shown fully off the left
        // edge, whichever curve is in use.
        placePanel();
        panel_->show();
        show();
        raise();
    } else {
        hide();
        if (panel_) {
            panel_->hide();
            // Deletion waits for the event loop because the closing may have been started by a
            // control inside this panel. Clearing the pointer makes the next opening build a new
            // one.
            panel_->deleteLater();
            panel_ = nullptr;
        }
    }
    // Emitted last, so listeners find the flag, the panel and the widget's visibility already
    // updated.
    Q_EMIT drawerVisibleChanged(visible);
}

void SlideInDrawer::placePanel() {
    if (panel_) {
        panel_->setGeometry(panelOffset(), 0, kPanelWidth, height());
    }
}

bool SlideInDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize) {
        setGeometry(host_->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void SlideInDrawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor scrim = colors(this).black;
    scrim.setAlphaF(scrimOpacity());
    painter.fillRect(rect(), scrim);
    if (panel_) {
        const int edge = panelOffset() + kPanelWidth;
        QLinearGradient shade(edge, 0, edge + kDrawerShadowWidth, 0);
        QColor dark = colors(this).shadow;
        shade.setColorAt(0.0, dark);
        dark.setAlpha(0);
        shade.setColorAt(1.0, dark);
        painter.fillRect(QRect(edge, 0, kDrawerShadowWidth, height()), shade);
    }
}

void SlideInDrawer::mousePressEvent(QMouseEvent* event) {
    // A press that the panel's own children did not take lands here and must not close the drawer.
    if (panel_ && panel_->geometry().contains(event->position().toPoint())) {
        return;
    }
    event->accept();
    // This is the animated close() above, which hides QWidget::close().
    close();
}

}  // namespace tavik
