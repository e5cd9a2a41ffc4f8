#include "theme/theme_switch.h"

#include <QApplication>

#include <optional>

#include "theme/app_fonts.h"

namespace tavik {

namespace {

const AppTheme* gCurrent = nullptr;
std::optional<Brightness> gSystem;  // captured before our first palette replaces the platform's

Brightness brightnessOf(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
               ? Brightness::dark
               : Brightness::light;
}

}  // namespace

Brightness systemBrightness() {
    if (!gSystem) {
        gSystem = brightnessOf(QGuiApplication::palette());
    }
    return *gSystem;
}

void applyAppTheme(const AppTheme& theme) {
    systemBrightness();
    registerAppFonts();
    gCurrent = &theme;
    QApplication::setPalette(theme.palette());
    QApplication::setFont(theme.font());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setStyleSheet(theme.styleSheet());
    }
}

const AppTheme& currentAppTheme() {
    return gCurrent ? *gCurrent : AppTheme::light();
}

ThemeSwitch::ThemeSwitch(ThemeMode mode, QObject* parent)
    : QObject(parent), mode_(mode), system_(tavik::systemBrightness()), applied_(brightness()) {
    applyAppTheme(AppTheme::of(applied_));
}

void ThemeSwitch::setMode(ThemeMode mode) {
    mode_ = mode;
    apply();
}

void ThemeSwitch::setSystemBrightness(Brightness brightness) {
    system_ = brightness;
    apply();
}

Brightness ThemeSwitch::brightness() const {
    switch (mode_) {
        case ThemeMode::light:
            return Brightness::light;
        case ThemeMode::dark:
            return Brightness::dark;
        case ThemeMode::system:
            break;
    }
    return system_;
}

void ThemeSwitch::apply() {
    const Brightness next = brightness();
    if (next == applied_) {
        return;
    }
    applied_ = next;
    applyAppTheme(AppTheme::of(next));
    Q_EMIT themeChanged(next);
}

}  // namespace tavik
