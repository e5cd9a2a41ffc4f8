#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tavik {

// The family every text style uses; its faces ship with the application (registerAppFonts()).
inline constexpr QLatin1StringView kAppFontFamily{"Inter"};

// One named text style. Sizes and letter spacing are logical pixels; the line height is a multiple
// of the size; weights are the numeric font weights (400 regular ... 900 black).
struct AppTextStyle {
    QString family{kAppFontFamily};
    double size = 14.0;
    int fontWeight = 400;
    double height = 1.0;
    std::optional<double> letterSpacing;  // none: the font's own spacing
    QColor color;

    // The same style at another weight ("Inter" kept, everything else unchanged).
    AppTextStyle weight(int newWeight) const;
    AppTextStyle withColor(const QColor& newColor) const;

    QFont font() const;
    double lineHeightPixels() const { return size * height; }
    // Font and colour as style sheet declarations, for a widget's own style sheet.
    QString styleSheet() const;
    // Sets the widget's font and text colour (its foreground roles).
    void applyTo(QWidget* widget) const;

    // Sizes, spacings, heights and colours linearly; the weight to the nearest standard weight.
    AppTextStyle lerp(const AppTextStyle& other, double t) const;

    bool operator==(const AppTextStyle&) const = default;
};

// The type scale of one theme. The light and dark sets differ only in colour.
struct AppTextStyles {
    AppTextStyle displayLarge;
    AppTextStyle displayMedium;
    AppTextStyle displaySmall;
    AppTextStyle headlineLarge;
    AppTextStyle headlineMedium;
    AppTextStyle headlineSmall;
    AppTextStyle titleLarge;
    AppTextStyle titleMedium;
    AppTextStyle titleSmall;
    AppTextStyle labelLarge;
    AppTextStyle labelMedium;
    AppTextStyle labelSmall;
    AppTextStyle bodyLarge;
    AppTextStyle bodyMedium;
    AppTextStyle bodySmall;
    AppTextStyle statValue;
    AppTextStyle button;
    AppTextStyle caption;

    static const AppTextStyles& light();
    static const AppTextStyles& dark();
    // The set in the given text colour.
    static AppTextStyles build(const QColor& textColor);

    AppTextStyles lerp(const AppTextStyles& other, double t) const;

    bool operator==(const AppTextStyles&) const = default;
};

}  // namespace tavik
