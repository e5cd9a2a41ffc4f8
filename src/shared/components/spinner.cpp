#include "shared/components/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

#include "theme/context_extensions.h"

namespace tavik {

Spinner::Spinner(int diameter, qreal strokeWidth, QWidget* parent)
    : QWidget(parent),
      diameter_(diameter),
      strokeWidth_(strokeWidth),
      color_(colors(parent).primary),
      turn_(new QVariantAnimation(this)) {
    setFixedSize(diameter_, diameter_);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(1333);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void Spinner::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Spinner::setDiameter(int diameter) {
    diameter_ = diameter;
    setFixedSize(diameter_, diameter_);
    update();
}

bool Spinner::isSpinning() const {
    return turn_->state() == QAbstractAnimation::Running;
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = turn_->currentValue().toDouble();
    // The arc grows and shrinks while the whole turns, as the platform's indicators do.
    const qreal sweep = 40.0 + 230.0 * (0.5 - 0.5 * std::cos(t * 2.0 * M_PI));
    const qreal start = -t * 720.0;
    const qreal inset = strokeWidth_ / 2.0 + 0.5;
    painter.setPen(QPen(color_, strokeWidth_, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), int(start * 16), int(-sweep * 16));
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turn_->start();
}

void Spinner::hideEvent(QHideEvent* event) {
    turn_->stop();
    QWidget::hideEvent(event);
}

}  // namespace tavik
