/*
 * Each getter goes through themeOf(), which ignores the widget and returns the theme applied last.
 * References point into that theme: during a blend they outlive one further frame at most, so
 * callers read them again instead of storing them.
 */
#include "theme/context_extensions.h"

#include "theme/theme_switch.h"

namespace tavik {

const AppTheme& themeOf(const QWidget*) {
    return currentAppTheme();
}
const AppColors& colors(const QWidget* context) {
    return themeOf(context).colors();
}
const AppFeatureColors& featureColors(const QWidget* context) {
    return themeOf(context).featureColors();
}
const AppTextStyles& textStyles(const QWidget* context) {
    return themeOf(context).textStyles();
}
const AppShadows& shadows(const QWidget* context) {
    return themeOf(context).shadows();
}
const AppGradients& gradients(const QWidget* context) {
    return themeOf(context).gradients();
}
const AppGlass& glass(const QWidget* context) {
    return themeOf(context).glass();
}

}  // namespace tavik
