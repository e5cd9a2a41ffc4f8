#include "shared/components/tavik_button_styles.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "theme/context_extensions.h"

namespace tavik {

namespace {

QString rgba(const QColor& color) {
    return color.name(QColor::HexArgb);
}

AppTextStyle labelStyle(double size, int weight, double letterSpacing) {
    AppTextStyle style;
    style.size = size;
    style.fontWeight = weight;
    style.height = 1.0;
    style.letterSpacing = letterSpacing;
    return style;
}

}  // namespace

QString TavikButtonStyle::styleSheet(ButtonKind kind, const QWidget* context) const {
    const AppColors& c = colors(context);
    const QColor disabledFill = withOpacity(c.textPrimary, 0.12);
    const QColor disabledText = withOpacity(c.textPrimary, 0.38);
    QColor fill = Qt::transparent;
    QColor text = c.primary;
    QColor outline = Qt::transparent;
    QColor hover = c.primaryWash;
    QColor pressed = c.primaryContainer;
    switch (kind) {
        case ButtonKind::filled:
            fill = background.value_or(c.primary);
            text = foreground.value_or(c.white);
            // Hover and press lighten or darken the fill with its content colour, as state layers do.
            hover = lerpColor(fill, text, 0.08);
            pressed = lerpColor(fill, text, 0.14);
            break;
        case ButtonKind::outlined:
            fill = background.value_or(Qt::transparent);
            text = foreground.value_or(c.primary);
            outline = border.value_or(c.outlineButtonBorder);
            break;
        case ButtonKind::text:
            fill = background.value_or(Qt::transparent);
            text = foreground.value_or(c.primary);
            break;
    }
    const int borderWidth = kind == ButtonKind::outlined ? 1 : 0;
    QString sheet = QStringLiteral(
                        "QPushButton { min-height: %1px; padding: %2px %3px %4px %5px; "
                        "border: %6px solid %7; border-radius: %8px; background: %9; color: %10; "
                        "font-family: \"%11\"; font-size: %12px; font-weight: %13; }\n")
                        // The style sheet's minimum height is that of the content box.
                        .arg(minimumHeight - 2 * borderWidth - padding.top() - padding.bottom())
                        .arg(padding.top())
                        .arg(padding.right() - borderWidth)
                        .arg(padding.bottom())
                        .arg(padding.left() - borderWidth)
                        .arg(borderWidth)
                        .arg(rgba(outline))
                        .arg(radius)
                        .arg(rgba(fill), rgba(text), label.family)
                        .arg(std::lround(label.size))
                        .arg(label.fontWeight);
    // The keyboard focus: a 2 px ring along the rounded border, in place of the style's square
    // frame inside the button; the padding and content height give up what the ring adds, so the
    // label neither moves nor gets cut.
    constexpr int kRing = 2;
    const int extra = kRing - borderWidth;
    const QColor ring = kind == ButtonKind::filled ? lerpColor(fill, QColor(Qt::black), 0.35) : c.focusBorder;
    sheet += QStringLiteral("QPushButton { outline: none; }\n");
    sheet += QStringLiteral(
                 "QPushButton:focus { border: %1px solid %2; min-height: %3px; "
                 "padding: %4px %5px %6px %7px; }\n")
                 .arg(kRing)
                 .arg(rgba(ring))
                 .arg(std::max(0, minimumHeight - 2 * kRing - padding.top() - padding.bottom()))
                 .arg(padding.top())
                 .arg(std::max(0, padding.right() - borderWidth - extra))
                 .arg(padding.bottom())
                 .arg(std::max(0, padding.left() - borderWidth - extra));
    sheet += QStringLiteral("QPushButton:hover { background: %1; }\n").arg(rgba(hover));
    sheet += QStringLiteral("QPushButton:pressed { background: %1; }\n").arg(rgba(pressed));
    if (kind == ButtonKind::filled) {
        sheet += QStringLiteral("QPushButton:disabled { background: %1; color: %2; }\n")
                     .arg(rgba(disabledFill), rgba(disabledText));
    } else {
        sheet += QStringLiteral("QPushButton:disabled { background: transparent; color: %1; }\n")
                     .arg(rgba(disabledText));
    }
    return sheet;
}

void TavikButtonStyle::applyTo(QPushButton* button, ButtonKind kind) const {
    // The font first: the style sheet's size and weight are merged into it, its letter spacing stays.
    button->setFont(label.font());
    button->setStyleSheet(styleSheet(kind, button));
    applyMetrics(button);
}

void TavikButtonStyle::applyBesideSheet(QPushButton* button) const {
    button->setFont(label.font());
    applyMetrics(button);
}

void TavikButtonStyle::applyMetrics(QPushButton* button) const {
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minimumHeight);
    QSizePolicy policy = button->sizePolicy();
    policy.setHorizontalPolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Minimum);
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    button->setSizePolicy(policy);
}

TavikButtonStyle TavikButtonStyles::standard() {
    return {.label = labelStyle(13, 600, 0.2), .minimumHeight = 40, .padding = {20, 0, 20, 0}, .radius = 14};
}

TavikButtonStyle TavikButtonStyles::small() {
    return {.label = labelStyle(12, 500, 0.0), .minimumHeight = 30, .padding = {12, 0, 12, 0}, .radius = 12};
}

TavikButtonStyle TavikButtonStyles::large() {
    return {.label = labelStyle(16, 800, 0.5), .minimumHeight = 50, .padding = {24, 0, 24, 0}, .radius = 16};
}

TavikButtonStyle TavikButtonStyles::sheetCancel(const QWidget* context) {
    const AppColors& c = colors(context);
    TavikButtonStyle style = standard();
    style.minimumHeight = 48;
    style.fullWidth = true;
    style.radius = 14;
    style.foreground = c.textSecondary;
    style.border = c.border;
    return style;
}

TavikButtonStyle TavikButtonStyles::sheetConfirm(const QWidget* context, std::optional<QColor> background) {
    const AppColors& c = colors(context);
    TavikButtonStyle style = standard();
    style.minimumHeight = 48;
    style.fullWidth = true;
    style.radius = 14;
    style.background = background.value_or(c.primary);
    style.foreground = c.white;
    return style;
}

}  // namespace tavik
