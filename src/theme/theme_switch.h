#pragma once

#include <QObject>

#include <chrono>

#include "theme/app_button_rules.h"
#include "theme/app_theme.h"
#include "theme/theme_mode.h"

class QVariantAnimation;

namespace tavik {

// Applies a theme to the running application: its palette, default font and style sheet (the
// "Inter" faces are registered first). The context getters answer with this theme from then on.
void applyAppTheme(const AppTheme& theme);
// The theme applied last; the light one until a theme is applied.
const AppTheme& currentAppTheme();

// For the application's start: until releaseAppStyleSheet(), applyAppTheme() leaves out the style
// sheet, whose rules style inputs, buttons, tabs, menus and lists (none of which the start page
// draws) and whose parsing, with the style it installs, weighed a good part of the first frame.
// releaseAppStyleSheet() then sets the sheet of the theme applied last.
void holdAppStyleSheet();
void releaseAppStyleSheet();

// Makes the application's sheet hold the rules of a standard button of `size` in `kind`. The sheet
// writes a size's rules for the kinds its buttons are made in; a button of another kind has them
// added and the sheet set again, once in the run (every widget is polished again: a kind the
// buttons take belongs in its size's `kinds`).
void requireAppButtonRules(const AppButtonSize& size, ButtonKind kind);

// The brightness the platform asks for, judged from the application palette it gave before any
// theme of ours replaced it.
Brightness systemBrightness();

// Follows the theme mode chosen on this device (system, light or dark) and applies the matching
// theme to the application. Creating it applies the theme of its mode at once; a later change of
// brightness blends the two themes over 200 ms, ending on the new theme.
class ThemeSwitch : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kTransition{200};

    explicit ThemeSwitch(ThemeMode mode = ThemeMode::system, QObject* parent = nullptr);
    // A blend still running ends on the new theme.
    ~ThemeSwitch() override;

    ThemeMode mode() const { return mode_; }
    void setMode(ThemeMode mode);

    // The platform's preference, used in system mode; set when the platform reports a change.
    Brightness systemBrightness() const { return system_; }
    void setSystemBrightness(Brightness brightness);

    // The brightness in force: the mode's, or the system's in system mode.
    Brightness brightness() const;

    // The running blend from the previous theme to the new one, or null when none runs.
    QVariantAnimation* transition() const { return transition_; }

  Q_SIGNALS:
    void themeChanged(tavik::Brightness brightness);
    // The blend has ended: the new theme is the application's.
    void themeSettled(tavik::Brightness brightness);

  private:
    void apply();
    void showBlend(double t);

    ThemeMode mode_;
    Brightness system_;
    Brightness applied_;

    QVariantAnimation* transition_ = nullptr;
    // Declared after applied_: the constructor starts it from the applied brightness.
    Brightness from_;
};

}  // namespace tavik
