/*
 * Defines the type scale and turns a style into a QFont, style sheet text or a widget's font and
 * palette. build() makes the whole set for one text colour; light() and dark() each keep one such
 * set for the whole run, and lerp() mixes two sets style by style. Sizes are rounded to whole
 * pixels the same way in font() and styleSheet(), so both ask for the same size.
 */
#include "theme/app_text_styles.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "theme/app_colors.h"

namespace tavik {

namespace {

AppTextStyle style(double size, int weight, double height, std::optional<double> letterSpacing,
                   const QColor& color) {
    // The family is left at its default, kAppFontFamily.
    AppTextStyle s;
    s.size = size;
    s.fontWeight = weight;
    s.height = height;
    s.letterSpacing = letterSpacing;
    s.color = color;
    return s;
}

}  // namespace

AppTextStyle AppTextStyle::weight(int newWeight) const {
    AppTextStyle s = *this;
    s.family = QString(kAppFontFamily);
    s.fontWeight = newWeight;
    return s;
}

AppTextStyle AppTextStyle::withColor(const QColor& newColor) const {
    AppTextStyle s = *this;
    s.color = newColor;
    return s;
}

QFont AppTextStyle::font() const {
    QFont f(family);
    // 13.5 becomes 14; the floor of 1 is there because QFont accepts only pixel sizes above zero.
    f.setPixelSize(std::max(1, qRound(size)));
    f.setWeight(QFont::Weight(std::clamp(fontWeight, 1, 1000)));
    // An explicit 0.0 is still set; only an absent value leaves the font's spacing alone.
    if (letterSpacing) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    }
    return f;
}

QString AppTextStyle::styleSheet() const {
    // Style sheets know neither letter spacing nor line height: font() carries the spacing.
    return QStringLiteral("font-family: \"%1\"; font-size: %2px; font-weight: %3; color: %4;")
        .arg(family)
        .arg(std::max(1, qRound(size)))
        .arg(fontWeight)
        .arg(sheetColor(color));
}

void AppTextStyle::applyTo(QWidget* widget) const {
    widget->setFont(font());
    // Starts from the widget's own palette so that its other roles survive. setColor() without a
    // group covers the disabled state too, so a disabled widget keeps this colour.
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, color);
    }
    widget->setPalette(palette);
}

AppTextStyle AppTextStyle::lerp(const AppTextStyle& other, double t) const {
    // Takes the family, which cannot be mixed, from the nearer end; the fields that can be are
    // overwritten below.
    AppTextStyle s = t < 0.5 ? *this : other;
    s.size = lerpDouble(size, other.size, t);
    s.height = lerpDouble(height, other.height, t);
    if (letterSpacing || other.letterSpacing) {
        // An absent spacing counts as 0 here: none and -0.4 at t = 0.5 give -0.2. With none on
        // both sides it stays none.
        s.letterSpacing = lerpDouble(letterSpacing.value_or(0.0), other.letterSpacing.value_or(0.0), t);
    }
    s.color = lerpColor(color, other.color, t);
    // Weights move between the nine standard ones (100 ... 900).
    const double w = lerpDouble(fontWeight, other.fontWeight, t);
    // From 400 to 600 at t = 0.4, w is 480, which rounds to 500.
    s.fontWeight = std::clamp(int(std::lround(w / 100.0)) * 100, 100, 900);
    return s;
}

// The numbers are size, weight, line height factor and letter spacing: displayLarge is 30 px on a
// 33 px line. The labels pass std::nullopt and so keep the font's own spacing.
AppTextStyles AppTextStyles::build(const QColor& c) {
    return {
        .displayLarge = style(30, 600, 1.1, -0.5, c),
        .displayMedium = style(28, 600, 1.15, -0.4, c),
        .displaySmall = style(24, 600, 1.25, -0.3, c),
        .headlineLarge = style(22, 600, 1.25, -0.3, c),
        .headlineMedium = style(20, 600, 1.3, -0.2, c),
        .headlineSmall = style(18, 600, 1.35, -0.2, c),
        .titleLarge = style(16, 600, 1.4, 0.0, c),
        .titleMedium = style(15, 600, 1.4, 0.0, c),
        .titleSmall = style(14, 600, 1.4, 0.0, c),
        .labelLarge = style(13, 500, 1.4, std::nullopt, c),
        .labelMedium = style(12, 500, 1.4, std::nullopt, c),
        .labelSmall = style(11, 500, 1.4, std::nullopt, c),
        .bodyLarge = style(16, 400, 1.5, 0.0, c),
        .bodyMedium = style(14, 400, 1.5, 0.0, c),
        .bodySmall = style(13, 400, 1.5, 0.0, c),
        .statValue = style(30, 600, 1.1, -0.5, c),
        .button = style(14, 500, 1.0, 0.1, c),
        .caption = style(12, 400, 1.4, 0.2, c),
    };
}

const AppTextStyles& AppTextStyles::light() {
    static const AppTextStyles styles = build(AppColors::light().textPrimary);
    return styles;
}

const AppTextStyles& AppTextStyles::dark() {
    static const AppTextStyles styles = build(AppColors::dark().textPrimary);
    return styles;
}

// A style left out of this list would come back with the struct's defaults, without a compile
// error.
AppTextStyles AppTextStyles::lerp(const AppTextStyles& o, double t) const {
    return {
        .displayLarge = displayLarge.lerp(o.displayLarge, t),
        .displayMedium = displayMedium.lerp(o.displayMedium, t),
        .displaySmall = displaySmall.lerp(o.displaySmall, t),
        .headlineLarge = headlineLarge.lerp(o.headlineLarge, t),
        .headlineMedium = headlineMedium.lerp(o.headlineMedium, t),
        .headlineSmall = headlineSmall.lerp(o.headlineSmall, t),
        .titleLarge = titleLarge.lerp(o.titleLarge, t),
        .titleMedium = titleMedium.lerp(o.titleMedium, t),
        .titleSmall = titleSmall.lerp(o.titleSmall, t),
        .labelLarge = labelLarge.lerp(o.labelLarge, t),
        .labelMedium = labelMedium.lerp(o.labelMedium, t),
        .labelSmall = labelSmall.lerp(o.labelSmall, t),
        .bodyLarge = bodyLarge.lerp(o.bodyLarge, t),
        .bodyMedium = bodyMedium.lerp(o.bodyMedium, t),
        .bodySmall = bodySmall.lerp(o.bodySmall, t),
        .statValue = statValue.lerp(o.statValue, t),
        .button = button.lerp(o.button, t),
        .caption = caption.lerp(o.caption, t),
    };
}

}  // namespace tavik
