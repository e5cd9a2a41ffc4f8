#pragma once

// What a real display shows of the sheets, drawers and popovers. Offscreen, a widget's own
// rendering is all there is; on an X server the window's framebuffer only holds what the widget
// painted and flushed, so a panel that never schedules its own repaint shows whatever was there
// before. Under the xcb platform this check follows every panel of a window as it opens: once
// it has settled, the framebuffer over the panel's rectangle must match the panel's own rendering
// (a few differing pixels allowed for anti-aliasing and the caret); otherwise the test fails.
// On any other platform it does nothing.
//
//   LivePaintCheck check(window);   // for the test's lifetime

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;

namespace tavik::test {

// How far the framebuffer over `panel` is from the panel's own rendering: the share of its opaque
// pixels that differ by more than a small amount in a channel (0 = same, 1 = all differ). Pixels
// under a toast (drawn above everything) are not compared. Null when the window shows no
// framebuffer to read (offscreen) or the panel is not on screen.
std::optional<double> liveMismatch(QWidget* panel, QImage* screen = nullptr, QImage* own = nullptr);

// The share of differing pixels above which a panel counts as not painted.
inline constexpr double kLiveMismatchTolerance = 0.02;

// The panel a kit widget opens with (a sheet's or dialog's content, a popover's card, a drawer's
// panel, a filter panel behind its scrim), or null for any other widget.
QWidget* livePanelOf(QWidget* shown);

class LivePaintCheck : public QObject {
  public:
    // Whether the platform has a framebuffer to read (xcb).
    static bool available();

    explicit LivePaintCheck(QWidget* window,
                            std::chrono::milliseconds settle = std::chrono::milliseconds(3000));
    ~LivePaintCheck() override;

    int panelsChecked() const { return checked_; }

    // Checks at once the panels opened and not checked yet. The widget helpers call it before
    // each click and key press, so that a test cannot act on a panel before it was checked.
    static void settlePending();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void check(QPointer<QWidget> panel);
    void checkPending();

    QPointer<QWidget> window_;
    std::chrono::milliseconds settle_;
    QList<QPointer<QWidget>> pending_;
    int checked_ = 0;
};

}  // namespace tavik::test
