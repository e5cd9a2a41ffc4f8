#include "shared/components/pull_to_refresh.h"

#include "shared/components/spinner.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/context_extensions.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QWheelEvent>

#include <algorithm>

namespace tavik {

namespace {

// Wheel turns further apart than this start counting afresh: a pause is not a pull.
constexpr quint64 kWheelPauseMs = 800;
constexpr int kIndicatorTop = 12;

}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh)
    : QObject(area), area_(area), onRefresh_(std::move(onRefresh)) {
    setObjectName(QStringLiteral("pullToRefresh"));
    enableTouchScrolling(area_);
    QScroller* scroller = QScroller::scroller(area_->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // A list shorter than the screen can be pulled as well.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    scroller->setScrollerProperties(properties);
    area_->viewport()->installEventFilter(this);
    area_->installEventFilter(this);

    indicator_ = new Spinner(24, 2.5, area_);
    indicator_->setObjectName(QStringLiteral("pullToRefreshIndicator"));
    indicator_->setColor(colors(area_).primary);
    indicator_->hide();
}

void PullToRefresh::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    placeIndicator();
    indicator_->show();
    indicator_->raise();
    if (onRefresh_) {
        onRefresh_();
    }
}

void PullToRefresh::finish() {
    refreshing_ = false;
    indicator_->hide();
}

bool PullToRefresh::atTop() const {
    const QScrollBar* bar = area_->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

void PullToRefresh::placeIndicator() {
    indicator_->move((area_->width() - indicator_->width()) / 2, kIndicatorTop);
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_) {
        if (event->type() == QEvent::Resize) {
            placeIndicator();
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::Scroll: {
            // What QScroller sends while a finger drags: the overshoot is negative past the top.
            const auto* scroll = static_cast<QScrollEvent*>(event);
            if (scroll->scrollState() == QScrollEvent::ScrollStarted) {
                pulled_ = 0;
            }
            pulled_ = std::max(pulled_, -scroll->overshootDistance().y());
            if (scroll->scrollState() == QScrollEvent::ScrollFinished) {
                if (pulled_ >= kPullDistance) {
                    refresh();
                }
                pulled_ = 0;
            }
            break;
        }
        case QEvent::Wheel: {
            // Only a burst of turns that starts at the top counts: scrolling up to the top and a
            // little past it is not a pull.
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int up = wheel->angleDelta().y();
            const bool newBurst = wheel->timestamp() - lastWheelAt_ > kWheelPauseMs;
            lastWheelAt_ = wheel->timestamp();
            if (newBurst) {
                wheelPast_ = 0;
                burstFromTop_ = atTop();
            }
            if (up <= 0 || !atTop() || !burstFromTop_) {
                wheelPast_ = 0;
                burstFromTop_ = burstFromTop_ && up > 0 && atTop();
                break;
            }
            wheelPast_ += up;
            if (wheelPast_ >= kWheelDistance) {
                wheelPast_ = 0;
                refresh();
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace tavik
