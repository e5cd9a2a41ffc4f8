#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

#include "theme/app_colors.h"
#include "theme/app_feature_colors.h"
#include "theme/app_glass.h"
#include "theme/app_gradients.h"
#include "theme/app_shadows.h"
#include "theme/app_text_styles.h"
#include "theme/theme_mode.h"

class QWidget;

namespace tavik {

// How loading placeholders shimmer: a highlight sweeping across the placeholder shapes.
struct SkeletonConfig {
    QColor baseColor;
    QColor highlightColor;
    QList<double> stops{0.1, 0.3, 0.4};
    QPointF begin{-1.0, -0.3};  // alignment coordinates, in the reading direction
    QPointF end{1.0, 0.3};
    double sweepFrom = -0.5;  // in widths of the placeholder
    double sweepTo = 1.5;
    int sweepMs = 1500;
    bool reverse = false;
    bool justifyMultiLineText = true;
    bool ignoreContainers = false;
    bool switchAnimation = false;  // none between placeholder and content

    bool operator==(const SkeletonConfig&) const = default;
};

// One of the two application themes: the design tokens plus what Qt Widgets needs to show them
// (a palette, a default font and an application style sheet for the standard controls).
class AppTheme {
  public:
    static const AppTheme& light();
    static const AppTheme& dark();
    static const AppTheme& of(Brightness brightness);
    // The theme a fraction `t` of the way from `from` to `to`, every token blended (colours
    // channel by channel); its brightness is `to`'s from halfway on. Shown while the mode changes.
    static AppTheme blend(const AppTheme& from, const AppTheme& to, double t);

    // The skeleton settings in the colours of the theme in force at `context`.
    static SkeletonConfig buildSkeletonizerConfigData(const QWidget* context = nullptr);

    Brightness brightness() const { return brightness_; }
    const AppColors& colors() const { return *colors_; }
    const AppFeatureColors& featureColors() const { return *featureColors_; }
    const AppTextStyles& textStyles() const { return *textStyles_; }
    const AppShadows& shadows() const { return *shadows_; }
    const AppGradients& gradients() const { return *gradients_; }
    const AppGlass& glass() const { return *glass_; }

    const QPalette& palette() const { return palette_; }
    const QFont& font() const { return font_; }
    // Written out at its first use: the start page draws its first frame before the application
    // takes the sheet.
    const QString& styleSheet() const;
    SkeletonConfig skeletonConfig() const;

  private:
    AppTheme(Brightness brightness, std::shared_ptr<const AppColors> colors,
             std::shared_ptr<const AppFeatureColors> featureColors,
             std::shared_ptr<const AppTextStyles> textStyles, std::shared_ptr<const AppShadows> shadows,
             std::shared_ptr<const AppGradients> gradients, std::shared_ptr<const AppGlass> glass);

    Brightness brightness_;
    std::shared_ptr<const AppColors> colors_;
    std::shared_ptr<const AppFeatureColors> featureColors_;
    std::shared_ptr<const AppTextStyles> textStyles_;
    std::shared_ptr<const AppShadows> shadows_;
    std::shared_ptr<const AppGradients> gradients_;
    std::shared_ptr<const AppGlass> glass_;
    QPalette palette_;
    QFont font_;
    mutable std::optional<QString> styleSheet_;
    // The button rules added when it was written (appButtonRulesAdded()).
    mutable int styleSheetButtonRules_ = 0;
};

}  // namespace tavik
