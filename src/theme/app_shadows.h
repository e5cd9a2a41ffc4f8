#pragma once

#include <QColor>
#include <QPointF>

class QGraphicsDropShadowEffect;
class QObject;

namespace tavik {

// One box shadow: a vertical offset, a blur and no spread.
struct AppShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0.0;
    double spreadRadius = 0.0;

    // A drop-shadow effect for a widget (QWidget::setGraphicsEffect takes ownership).
    QGraphicsDropShadowEffect* makeEffect(QObject* parent = nullptr) const;

    AppShadow lerp(const AppShadow& other, double t) const;

    bool operator==(const AppShadow&) const = default;
};

// The three shadows of one theme: same geometry in both, only the colour differs.
struct AppShadows {
    AppShadow small;   // receipt previews
    AppShadow medium;  // sign-in card, pills
    AppShadow large;   // floating sheets, cards, toasts

    static const AppShadows& light();
    static const AppShadows& dark();

    AppShadows lerp(const AppShadows& other, double t) const;

    bool operator==(const AppShadows&) const = default;
};

}  // namespace tavik
