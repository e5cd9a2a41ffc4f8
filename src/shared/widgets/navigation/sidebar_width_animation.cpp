/*
 * Keeps one linear drive value and derives the panel's width from it through an easing curve.
 * Jumps and animation steps both go through setValue(), which stores the value before announcing
 * the width, so listeners that read width() get the new one.
 */
#include "shared/widgets/navigation/sidebar_width_animation.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <cmath>

namespace tavik {

SidebarWidthAnimation::SidebarWidthAnimation(QObject* parent)
    : QObject(parent), animation_(new QVariantAnimation(this)) {
    animation_->setObjectName(QStringLiteral("sidebarWidthAnimation"));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setValue(value.toDouble()); });
}

void SidebarWidthAnimation::jumpTo(bool expanded) {
    // A run left going would overwrite the value at its next step.
    animation_->stop();
    setValue(expanded ? 1.0 : 0.0);
}

void SidebarWidthAnimation::animateTo(bool expanded) {
    const double target = expanded ? 1.0 : 0.0;
    animation_->stop();
    const double distance = std::abs(target - value_);
    if (distance <= 0.0) {
        return;
    }
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    // The time shrinks with the distance left: from 0.4 to 1 it takes 150 ms. The floor of 1 keeps
    // a tiny distance from rounding to no duration.
    animation_->setDuration(std::max(1, int(std::lround(kDurationMs * distance))));
    animation_->start();
}

void SidebarWidthAnimation::stop() {
    animation_->stop();
}

bool SidebarWidthAnimation::isRunning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

double SidebarWidthAnimation::width() const {
    static const QEasingCurve curve(QEasingCurve::OutCubic);
    // At value 0.5 the curve gives 0.875, hence 60 + 210 × 0.875 = 243.75 px.
    return kRetractedWidth + (kExpandedWidth - kRetractedWidth) * curve.valueForProgress(value_);
}

void SidebarWidthAnimation::setValue(double value) {
    value_ = value;
    Q_EMIT widthChanged(width());
}

}  // namespace tavik
