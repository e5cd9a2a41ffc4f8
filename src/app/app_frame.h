#pragma once

#include "platform/state/state.h"

class QWidget;

namespace tavik {

class Router;
class RouterView;
class ThemeSwitch;

// What the desktop's and the web program's windows share.
// The window's name, scope, title and language: the staff screens are French; the customer pages
// choose their own language below their frame.
void prepareAppWindow(QWidget* window, Scope scope);
// The router's view, with the error page for a location that cannot be shown; the open pages are
// built again once a new theme has settled, rather than left half in the old one; a keyboard left
// nowhere by a change of page goes on from the new page's first control.
RouterView* appRouterView(Router& router, ThemeSwitch* theme);

}  // namespace tavik
