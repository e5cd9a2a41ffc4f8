#include "shared/components/universal_round_checkbox.h"

#include "shared/components/kit_accessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "platform/async/launch.h"
#include "platform/async/logging.h"
#include "platform/async/unhandled_exception.h"
#include "shared/components/spinner.h"
#include "shared/utils/reduce_motion.h"
#include "theme/app_colors.h"
#include "theme/context_extensions.h"

namespace tavik {

namespace {

constexpr int kTickAnimationMs = 160;
constexpr qreal kBorder = 2.0;

}  // namespace

UniversalRoundCheckbox::UniversalRoundCheckbox(bool value, Action onCheck, Action onUncheck, int size,
                                               QWidget* parent)
    : QWidget(parent),
      value_(value),
      onCheck_(std::move(onCheck)),
      onUncheck_(std::move(onUncheck)),
      size_(size),
      tick_(new QVariantAnimation(this)),
      spinner_(new Spinner(qMax(6, qRound(size * 0.45)), 2.0, this)) {
    setFixedSize(size_, size_);
    setCursor(Qt::PointingHandCursor);
    // A tick to a screen reader, checked as it shows, named by the label beside it; Space or Return
    // ticks it as a tap does.
    makeAccessibleTick(this, [this] { handleTap(); });
    setAccessibleChosen(this, value_);
    setFocusPolicy(Qt::TabFocus);
    tick_->setDuration(kTickAnimationMs);
    tick_->setEasingCurve(QEasingCurve::InOutCubic);
    tick_->setStartValue(value_ ? 1.0 : 0.0);
    tick_->setEndValue(value_ ? 1.0 : 0.0);
    connect(tick_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    spinner_->move((size_ - spinner_->width()) / 2, (size_ - spinner_->height()) / 2);
    spinner_->hide();
}

void UniversalRoundCheckbox::setValue(bool value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    setAccessibleChosen(this, value_);
    const qreal from = tick_->currentValue().toReal();
    tick_->stop();
    tick_->setStartValue(from);
    tick_->setEndValue(value_ ? 1.0 : 0.0);
    tick_->setDuration(reduceMotion() ? 0 : kTickAnimationMs);
    tick_->start();
    spinner_->setColor(value_ ? colors(this).white : colors(this).textSecondary);
    update();
}

void UniversalRoundCheckbox::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const qreal t =
        tick_->state() == QAbstractAnimation::Running ? tick_->currentValue().toReal() : (value_ ? 1.0 : 0.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    QColor fill = c.accent;
    fill.setAlphaF(fill.alphaF() * t);
    p.setBrush(fill);
    p.setPen(QPen(lerpColor(c.textSecondary, c.accent, t), kBorder));
    p.drawEllipse(circle);
    if (busy_ || t <= 0.0) {
        return;
    }
    // The tick: 62 % of the diameter, centred, white.
    const qreal box = size_ * 0.62;
    const QRectF r((size_ - box) / 2, (size_ - box) / 2, box, box);
    QPainterPath mark;
    mark.moveTo(r.left() + box * 0.16, r.top() + box * 0.52);
    mark.lineTo(r.left() + box * 0.40, r.top() + box * 0.75);
    mark.lineTo(r.left() + box * 0.86, r.top() + box * 0.27);
    QColor white = c.white;
    white.setAlphaF(t);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(white, qMax<qreal>(1.5, size_ / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
}

void UniversalRoundCheckbox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        handleTap();
    }
}

void UniversalRoundCheckbox::setBusy(bool busy) {
    busy_ = busy;
    spinner_->setColor(value_ ? colors(this).white : colors(this).textSecondary);
    spinner_->setVisible(busy);
    update();
}

void UniversalRoundCheckbox::handleTap() {
    if (busy_) {
        return;
    }
    setBusy(true);
    const Action action = value_ ? onUncheck_ : onCheck_;
    launch(this, [this, action]() -> QCoro::Task<> {
        QPointer<UniversalRoundCheckbox> guard(this);
        if (action) {
            try {
                auto running = action();
                co_await running;
            } catch (...) {
                // The owner reports its own failures; the box only leaves its busy look.
                qCWarning(lcTavik).noquote() << "UniversalRoundCheckbox: the tap's action failed:"
                                             << describeException(std::current_exception());
            }
        }
        if (guard) {
            setBusy(false);
        }
    });
}

}  // namespace tavik
