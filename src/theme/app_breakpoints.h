#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tavik {

// Width classes of the window, by its logical width w:
// mobile below 479, tablet from 479 up to 1100 excluded, desktop from 1100.
enum class WidthClass { mobile, tablet, desktop };

inline constexpr int kTabletMinWidth = 479;
inline constexpr int kDesktopMinWidth = 1100;

constexpr WidthClass widthClassOf(int logicalWidth) {
    if (logicalWidth < kTabletMinWidth) {
        return WidthClass::mobile;
    }
    return logicalWidth < kDesktopMinWidth ? WidthClass::tablet : WidthClass::desktop;
}

constexpr bool isMobile(int logicalWidth) {
    return widthClassOf(logicalWidth) == WidthClass::mobile;
}
constexpr bool isTablet(int logicalWidth) {
    return widthClassOf(logicalWidth) == WidthClass::tablet;
}
constexpr bool isDesktop(int logicalWidth) {
    return widthClassOf(logicalWidth) == WidthClass::desktop;
}

// The same, read from the width of the window that holds the widget.
WidthClass widthClassOf(const QWidget* context);
bool isMobile(const QWidget* context);
bool isTablet(const QWidget* context);
bool isDesktop(const QWidget* context);

// Calls back when the width of a widget's window moves from one band to another, as `bandOf`
// sorts widths, so a page can switch its layout (and only then, not at every pixel of a resize).
// The watcher is a child of the widget and ends with it; it follows the widget into another window,
// also when the widget was built before it was placed in one (a page built then shown).
class WindowWidthWatcher : public QObject {
    Q_OBJECT
  public:
    using BandOf = std::function<int(int width)>;
    using Callback = std::function<void(int band)>;

    // Watches the window of `context`; `callback` is not called for the initial band.
    WindowWidthWatcher(QWidget* context, BandOf bandOf, Callback callback);

    int currentBand() const { return current_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchWindow();

    QWidget* context_;
    QPointer<QWidget> window_;
    BandOf bandOf_;
    Callback callback_;
    int current_;
};

// Calls back when the width class of a widget's window changes.
class WidthClassWatcher : public WindowWidthWatcher {
    Q_OBJECT
  public:
    using Callback = std::function<void(WidthClass)>;

    WidthClassWatcher(QWidget* context, Callback callback);

    WidthClass current() const { return static_cast<WidthClass>(currentBand()); }
};

// Calls back with whether the window is at least `breakpoint` wide each time its width crosses it,
// either way: the pages that have a phone form switch form there.
class BreakpointWatcher : public WindowWidthWatcher {
    Q_OBJECT
  public:
    BreakpointWatcher(QWidget* context, int breakpoint, std::function<void(bool wide)> callback);

    bool wide() const { return currentBand() != 0; }
};

// Applies the values a widget computes from its window's width (insets, title sizes, compact
// texts, column counts): now, and again at every change of that width, including the moment a
// widget built outside its window is placed in it. `apply` gets the window's width.
void followWindowWidth(QWidget* context, std::function<void(int width)> apply);

}  // namespace tavik
