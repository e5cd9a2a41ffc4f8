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

// Calls back when the width class of a widget's window changes, so a page can switch its layout
// (and only then, not at every pixel of a resize). The watcher is a child of the widget and ends
// with it.
class WidthClassWatcher : public QObject {
    Q_OBJECT
  public:
    using Callback = std::function<void(WidthClass)>;

    // Watches the window of `context`; `callback` is not called for the initial class.
    WidthClassWatcher(QWidget* context, Callback callback);

    WidthClass current() const { return current_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchWindow();

    QWidget* context_;
    QPointer<QWidget> window_;
    Callback callback_;
    WidthClass current_;
};

}  // namespace tavik
