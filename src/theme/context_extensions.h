#pragma once

#include "theme/app_theme.h"

class QWidget;

namespace tavik {

// The theme in force at a widget, and its token sets. Every screen takes its colours, text
// styles, shadows, gradients and glass colours from here and adapts them (an opacity, a weight)
// rather than defining its own. The theme is the application's (ThemeSwitch); a null context is
// allowed.
const AppTheme& themeOf(const QWidget* context = nullptr);
const AppColors& colors(const QWidget* context = nullptr);
const AppFeatureColors& featureColors(const QWidget* context = nullptr);
const AppTextStyles& textStyles(const QWidget* context = nullptr);
const AppShadows& shadows(const QWidget* context = nullptr);
const AppGradients& gradients(const QWidget* context = nullptr);
const AppGlass& glass(const QWidget* context = nullptr);

}  // namespace tavik
