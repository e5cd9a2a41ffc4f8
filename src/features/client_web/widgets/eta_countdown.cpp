/*
 * Counts a wait down by one each second and paints what is left. The constructor and setSeconds
 * set the starting and remaining seconds, then startTimer runs a repeating timer whose ticks lower
 * the remainder and ask for a repaint. Painting derives the text and the bar's fill from those two
 * numbers, so no separate display state has to be kept in step. The labels are cached by
 * retranslate, which runs at construction and again when the language changes.
 */
#include "features/client_web/widgets/eta_countdown.h"

#include "l10n/app_localizations.h"
#include "platform/time/clock.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace tavik::client_web {

namespace {

constexpr int kEtaPaddingX = space::s12;
constexpr int kEtaHeight = 36;
constexpr int kEtaBarWidth = 40;
constexpr int kEtaBarHeight = 4;
constexpr int kEtaGap = space::related;
constexpr int kEtaDot = 8;

QFont etaLabelFont(const QWidget* context) {
    return textStyles(context).bodySmall.font();
}

QFont etaTimeFont(const QWidget* context) {
    QFont font = textStyles(context).labelLarge.weight(700).font();
    // The figures keep one width while they change every second.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

EtaCountdown::EtaCountdown(std::shared_ptr<Clock> clock, qint64 seconds, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), initial_(seconds), remaining_(seconds) {
    setObjectName(QStringLiteral("etaCountdown"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    retranslate();
    startTimer();
}

// Stays true for one more tick after the remainder reaches zero, because tick stops the timer on
// the call that finds nothing left to subtract.
bool EtaCountdown::isRunning() const {
    return timer_ && timer_->isActive();
}

void EtaCountdown::setSeconds(qint64 seconds) {
    // Compared with the starting value, not the remainder: with 90 given and 40 left, passing 90
    // again keeps 40, while passing 40 restarts from 40 with an empty bar.
    if (seconds == initial_) {
        return;
    }
    initial_ = seconds;
    remaining_ = seconds;
    startTimer();
    update();
}

void EtaCountdown::startTimer() {
    // Stopping comes before the early return, so a new estimate of zero or less also ends a
    // countdown already in progress.
    if (timer_) {
        timer_->stop();
    }
    // Without a clock the widget still paints, but its remainder stays where it was set.
    if (remaining_ <= 0 || !clock_) {
        return;
    }
    // Created once, then reused by later restarts.
    if (!timer_) {
        timer_ = clock_->createTimer(this, TimerMode::Repeating, std::chrono::seconds(1), [this] { tick(); });
    }
    timer_->start();
}

void EtaCountdown::tick() {
    if (remaining_ > 0) {
        --remaining_;
        update();
        return;
    }
    // Stopped one tick after reaching zero.
    timer_->stop();
}

QString EtaCountdown::formatTime(qint64 seconds) {
    if (seconds < 1) {
        return QStringLiteral("0s");
    }
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (minutes == 0) {
        return QStringLiteral("%1s").arg(rest);
    }
    if (rest == 0) {
        return QStringLiteral("%1m").arg(minutes);
    }
    // Seconds are padded to two digits after the minutes: 185 gives 3 and 5, shown as "3m05".
    return QStringLiteral("%1m%2").arg(minutes).arg(rest, 2, 10, QChar(u'0'));
}

double EtaCountdown::elapsedShare(qint64 initial, qint64 remaining) {
    if (initial < 1) {
        return 0;
    }
    // With 120 at the start and 30 left, 90 / 120 gives 0.75. The clamp holds the result at 0 if
    // the remainder exceeds the start.
    return std::clamp(double(initial - remaining) / double(initial), 0.0, 1.0);
}

QStringList EtaCountdown::shownTexts() const {
    // The same threshold as in paintEvent; change both together, or the reported texts will differ
    // from the painted ones. 31 still shows "31s", 30 does not.
    if (remaining_ > kAlmostReadySeconds) {
        return {estimatedLabel_, formatTime(remaining_)};
    }
    return {almostReadyLabel_};
}

QSize EtaCountdown::sizeHint() const {
    const QFontMetrics label(etaLabelFont(this));
    const QFontMetrics time(etaTimeFont(this));
    // A fixed sample stands in for the current time, so the hint does not change with each tick.
    // Taking the wider of the two states also keeps it steady when the text switches.
    const int waiting = label.horizontalAdvance(estimatedLabel_) + kEtaGap +
                        time.horizontalAdvance(QStringLiteral("00m00")) + kEtaGap + kEtaBarWidth;
    const int almost = kEtaDot + kEtaGap + label.horizontalAdvance(almostReadyLabel_);
    return {std::max(waiting, almost) + 2 * kEtaPaddingX, kEtaHeight};
}

QSize EtaCountdown::minimumSizeHint() const {
    return sizeHint();
}

void EtaCountdown::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceMuted);
    drawRounded(painter, box, radius::chip);

    const QRect inner = rect().adjusted(kEtaPaddingX, 0, -kEtaPaddingX, 0);
    if (remaining_ > kAlmostReadySeconds) {
        painter.setFont(etaLabelFont(this));
        painter.setPen(c.textSecondary);
        const QFontMetrics label(painter.font());
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, estimatedLabel_);
        const int timeLeft = inner.left() + label.horizontalAdvance(estimatedLabel_) + kEtaGap;
        painter.setFont(etaTimeFont(this));
        painter.setPen(c.textPrimary);
        painter.drawText(QRect(timeLeft, inner.top(), inner.right() - timeLeft, inner.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, formatTime(remaining_));
        const QRectF track(inner.right() - kEtaBarWidth, (height() - kEtaBarHeight) / 2.0, kEtaBarWidth,
                           kEtaBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.divider);
        drawRounded(painter, track, radius::mark);
        const double share = elapsedShare(initial_, remaining_);
        if (share > 0) {
            painter.setBrush(c.primary);
            // A share of 0.75 fills 30 of the track's 40 pixels.
            drawRounded(painter, QRectF(track.left(), track.top(), track.width() * share, track.height()),
                        radius::mark);
        }
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.success);
    painter.drawEllipse(QRectF(inner.left(), (height() - kEtaDot) / 2.0, kEtaDot, kEtaDot));
    painter.setFont(etaLabelFont(this));
    painter.setPen(c.textPrimary);
    painter.drawText(inner.adjusted(kEtaDot + kEtaGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     almostReadyLabel_);
}

void EtaCountdown::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The new labels may be wider or narrower, so the layout has to ask for the size hint
        // again.
        updateGeometry();
        update();
    }
}

void EtaCountdown::retranslate() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    estimatedLabel_ = l10n.text("clientWebEtaEstimatedLabel");
    almostReadyLabel_ = l10n.text("clientWebEtaAlmostReady");
}

}  // namespace tavik::client_web
