#pragma once

class QWidget;

namespace tavik {

// Where a staff page's title starts, from the left edge of the page: the same on every page. Below
// desktop width the shell's menu button (8 px in, 40 px wide) sits at the page's top left, so the
// title starts after it.
inline constexpr int kPageTitleInsetDesktop = 24;
inline constexpr int kPageTitleInsetBesideMenu = 64;

int pageTitleInset(int windowWidth);
// The same for the window that holds `context`.
int pageTitleInset(const QWidget* context);

}  // namespace tavik
