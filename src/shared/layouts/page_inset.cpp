/*
 * Picks a page title's left inset with isDesktop, called on a width or on a widget.
 */
#include "shared/layouts/page_inset.h"

#include "theme/app_breakpoints.h"

namespace tavik {

int pageTitleInset(int windowWidth) {
    return isDesktop(windowWidth) ? kPageTitleInsetDesktop : kPageTitleInsetBesideMenu;
}

int pageTitleInset(const QWidget* context) {
    return isDesktop(context) ? kPageTitleInsetDesktop : kPageTitleInsetBesideMenu;
}

}  // namespace tavik
