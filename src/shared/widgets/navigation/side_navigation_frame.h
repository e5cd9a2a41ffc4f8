#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavik {

class MenuFloatingButton;
class SidebarWidthAnimation;
class SlideInDrawer;

// The frame of a navigation shell around its content. From 1100 px wide: a side panel whose width
// animates between 60 and 270 px, a 1 px rule, then the content. Below: the content alone, a menu
// button 8 px from the top left corner that opens the same panel as a 270 px drawer over a dimmed
// content. On a change of width class the drawer closes at once and the side panel takes the
// stored width without animating.
class SideNavigationFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDesktopMinWidth = 1100;
    static constexpr int kMenuButtonInset = 8;

    struct Panels {
        // The side panel of wide windows; its width follows `width` (set by the frame).
        std::function<QWidget*(SidebarWidthAnimation* width, QWidget* parent)> desktop;
        // The drawer's panel, built each time it opens; `close` closes the drawer.
        std::function<QWidget*(std::function<void()> close, QWidget* parent)> drawer;
        // Whether the side panel is expanded, read when the width must jump to it.
        std::function<bool()> isExpanded;
    };

    SideNavigationFrame(QWidget* content, Panels panels, QWidget* parent = nullptr);

    // The stored state changed: the side panel animates to it on wide windows; nothing changes on
    // narrow ones.
    void followExpanded(bool expanded);
    // Whether the menu button may show (some pages lay their own controls there).
    void setMenuButtonAllowed(bool allowed);

    void openDrawer();
    void closeDrawer();

    // None before the first layout.
    std::optional<bool> isDesktopLayout() const { return lastIsDesktop_; }
    SidebarWidthAnimation* widthAnimation() const { return width_; }
    SlideInDrawer* drawer() const { return drawer_; }
    MenuFloatingButton* menuButton() const { return menuButton_; }
    QWidget* sidePanel() const { return sidePanel_; }
    QWidget* content() const { return content_; }

    // The content's: the side panel never holds the window wider.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    // The menu button appeared or went: content laid under it may make room for it.
    void menuButtonShownChanged(bool shown);

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void layOut();
    void followWidth(bool isDesktop);
    void initializeForBreakpoint(bool isDesktop);
    void updateMenuButton();

    Panels panels_;
    QWidget* content_;
    SidebarWidthAnimation* width_;
    QWidget* sidePanel_ = nullptr;
    QWidget* rule_;
    SlideInDrawer* drawer_;
    MenuFloatingButton* menuButton_;
    std::optional<bool> lastIsDesktop_;
    bool menuButtonAllowed_ = true;
    bool menuButtonShown_ = false;
};

}  // namespace tavik
