#include "theme/theme_switch.h"

#include "theme/keyboard_focus.h"

#include <QApplication>
#include <QVariantAnimation>

#include <memory>
#include <optional>

#include "theme/app_fonts.h"

// The resource compiler's initialiser lives outside any namespace.
static void initKitGlyphResources() {
    Q_INIT_RESOURCE(kit);
}

namespace tavik {

namespace {

const AppTheme* gCurrent = nullptr;
// The theme shown while a change of mode blends the two.
std::unique_ptr<AppTheme> gBlended;
std::optional<Brightness> gSystem;  // captured before our first palette replaces the platform's
bool gStyleSheetHeld = false;
// While the application takes a sheet (it polishes every widget again, and a widget may restyle a
// button as it is told of its new style).
bool gSettingStyleSheet = false;

void setAppStyleSheet(const AppTheme& theme) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The same sheet set again (the same theme applied again) would only have every widget
    // polished anew and the sheet parsed again.
    if (app != nullptr && app->styleSheet() != theme.styleSheet()) {
        gSettingStyleSheet = true;
        app->setStyleSheet(theme.styleSheet());
        gSettingStyleSheet = false;
    }
}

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
    static const bool glyphsReady = (initKitGlyphResources(), true);
    (void)glyphsReady;
    gCurrent = &theme;
    installKeyboardFocusStyle();
    QApplication::setPalette(theme.palette());
    QApplication::setFont(theme.font());
    if (!gStyleSheetHeld) {
        setAppStyleSheet(theme);
    }
}

void holdAppStyleSheet() {
    gStyleSheetHeld = true;
}

void releaseAppStyleSheet() {
    if (gStyleSheetHeld) {
        gStyleSheetHeld = false;
        setAppStyleSheet(currentAppTheme());
    }
}

void requireAppButtonRules(const AppButtonSize& size, ButtonKind kind) {
    if (appButtonSheetHolds(size, kind)) {
        return;
    }
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Only a sheet of the theme's is written again (read before the addition makes it out of date);
    // one that is held takes the rules when it is set.
    const bool themeSheetSet =
        app && !gStyleSheetHeld && gCurrent && app->styleSheet() == gCurrent->styleSheet();
    addAppButtonRules(size, kind);
    if (!themeSheetSet) {
        return;
    }
    if (gSettingStyleSheet) {
        // Not inside the polish of the sheet being set: right after it.
        QMetaObject::invokeMethod(
            app, [] { setAppStyleSheet(currentAppTheme()); }, Qt::QueuedConnection);
        return;
    }
    setAppStyleSheet(currentAppTheme());
}

const AppTheme& currentAppTheme() {
    return gCurrent ? *gCurrent : AppTheme::light();
}

ThemeSwitch::ThemeSwitch(ThemeMode mode, QObject* parent)
    : QObject(parent),
      mode_(mode),
      system_(tavik::systemBrightness()),
      applied_(brightness()),
      from_(applied_) {
    applyAppTheme(AppTheme::of(applied_));
}

ThemeSwitch::~ThemeSwitch() {
    if (transition_ != nullptr) {
        applyAppTheme(AppTheme::of(applied_));
    }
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
    // A change during a blend starts from the theme it was heading for.
    from_ = applied_;
    applied_ = next;
    if (transition_ != nullptr) {
        transition_->stop();
        transition_->deleteLater();
    }
    transition_ = new QVariantAnimation(this);
    transition_->setDuration(int(kTransition.count()));
    transition_->setStartValue(0.0);
    transition_->setEndValue(1.0);
    connect(transition_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { showBlend(value.toDouble()); });
    connect(transition_, &QVariantAnimation::finished, this, [this, animation = transition_] {
        if (transition_ == animation) {
            transition_ = nullptr;
            animation->deleteLater();
            applyAppTheme(AppTheme::of(applied_));
            Q_EMIT themeSettled(applied_);
        }
    });
    showBlend(0.0);
    transition_->start();
    Q_EMIT themeChanged(next);
}

void ThemeSwitch::showBlend(double t) {
    // Kept until the next blend replaces it: the getters hand out references into it.
    static std::unique_ptr<AppTheme> previous;
    previous = std::move(gBlended);
    gBlended = std::make_unique<AppTheme>(AppTheme::blend(AppTheme::of(from_), AppTheme::of(applied_), t));
    applyAppTheme(*gBlended);
}

}  // namespace tavik
