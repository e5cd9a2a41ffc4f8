/*
 * Holds the shadow sets of the two themes, makes Qt effects from single shadows and blends shadows
 * for a theme change. Both sets come from one geometry table and live in function statics, so the
 * references stay valid until the program ends.
 */
#include "theme/app_shadows.h"

#include <QGraphicsDropShadowEffect>

#include "theme/app_colors.h"

namespace tavik {

namespace {

// spreadRadius is not named here and keeps its default of 0.
AppShadows shadowsIn(const QColor& color) {
    return {
        .small = {.color = color, .offset = {0.0, 1.0}, .blurRadius = 2.0},
        .medium = {.color = color, .offset = {0.0, 2.0}, .blurRadius = 6.0},
        .large = {.color = color, .offset = {0.0, 8.0}, .blurRadius = 30.0},
    };
}

}  // namespace

// QGraphicsDropShadowEffect has no spread setting, so spreadRadius does not reach the effect. With
// a null parent the caller owns the effect until a widget takes it.
QGraphicsDropShadowEffect* AppShadow::makeEffect(QObject* parent) const {
    auto* effect = new QGraphicsDropShadowEffect(parent);
    effect->setColor(color);
    effect->setOffset(offset);
    effect->setBlurRadius(blurRadius);
    return effect;
}

AppShadow AppShadow::lerp(const AppShadow& other, double t) const {
    return {
        .color = lerpColor(color, other.color, t),
        .offset = {lerpDouble(offset.x(), other.offset.x(), t), lerpDouble(offset.y(), other.offset.y(), t)},
        .blurRadius = lerpDouble(blurRadius, other.blurRadius, t),
        .spreadRadius = lerpDouble(spreadRadius, other.spreadRadius, t),
    };
}

const AppShadows& AppShadows::light() {
    static const AppShadows shadows = shadowsIn(argb(0x1A000000));
    return shadows;
}

const AppShadows& AppShadows::dark() {
    static const AppShadows shadows = shadowsIn(argb(0x40000000));
    return shadows;
}

AppShadows AppShadows::lerp(const AppShadows& other, double t) const {
    return {
        .small = small.lerp(other.small, t),
        .medium = medium.lerp(other.medium, t),
        .large = large.lerp(other.large, t),
    };
}

}  // namespace tavik
