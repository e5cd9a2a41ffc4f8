#include "features/staff/service/widgets/minute_countdown_text.h"

#include "features/staff/service/utils/minute_countdown.h"
#include "platform/time/clock.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <algorithm>

namespace tavik::service {

MinuteCountdownText::MinuteCountdownText(std::shared_ptr<Clock> clock, QWidget* parent,
                                         QString underMinuteLabel, QString nowLabel)
    : QLabel(parent),
      clock_(std::move(clock)),
      underMinuteLabel_(std::move(underMinuteLabel)),
      nowLabel_(std::move(nowLabel)) {
    setObjectName(QStringLiteral("minuteCountdownText"));
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setContentsMargins(0, 0, 0, space::hairline);
    textStyles(this).caption.withColor(colors(this).textSecondary).applyTo(this);
    timer_ = clock_->createTimer(this, TimerMode::SingleShot, std::chrono::seconds(1), [this] {
        tick();
        scheduleNextTick();
    });
}

QSize MinuteCountdownText::sizeHint() const {
    return {kWidth, std::max(kHeight, fontMetrics().height() + 1)};
}

bool MinuteCountdownText::waiting() const {
    return timer_->isActive();
}

void MinuteCountdownText::setSeconds(qint64 seconds, std::optional<QDateTime> endAt) {
    if (seconds_ == seconds) {
        return;
    }
    seconds_ = seconds;
    reset(endAt.value_or(clock_->now().addSecs(std::max<qint64>(0, seconds))));
}

void MinuteCountdownText::reset(const QDateTime& endAt) {
    timer_->stop();
    endAt_ = endAt;
    tick();
    scheduleNextTick();
}

qint64 MinuteCountdownText::secondsLeft() const {
    // Truncated toward zero: negative once the moment has passed.
    return clock_->now().msecsTo(endAt_) / 1000;
}

void MinuteCountdownText::tick() {
    remainingSeconds_ = secondsLeft();
    setText(minuteCountdownLabel(remainingSeconds_, underMinuteLabel_, nowLabel_));
}

void MinuteCountdownText::scheduleNextTick() {
    timer_->stop();
    const std::optional<int> wait = minuteCountdownNextWait(secondsLeft());
    if (wait) {
        timer_->start(std::chrono::seconds(*wait));
    }
}

}  // namespace tavik::service
