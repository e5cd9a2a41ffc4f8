#include "app/app_frame.h"

#include "platform/routing/router_view.h"
#include "router/not_found_page.h"
#include "shared/components/kit_accessible.h"
#include "shared/utils/widget_scope.h"
#include "theme/theme_switch.h"

#include <QLocale>
#include <QWidget>

namespace tavik {

void prepareAppWindow(QWidget* window, Scope scope) {
    // Before the window's accessible element is first asked for: it is the kit's, which leaves
    // the page out of the tree while a modal is open over it.
    installKitAccessibility();
    window->setObjectName(QStringLiteral("tavikApp"));
    provideScope(window, scope);
    window->setWindowTitle(QStringLiteral("Tavik"));
    window->setLocale(QLocale(QLocale::French, QLocale::France));
}

RouterView* appRouterView(Router& router, ThemeSwitch* theme) {
    auto* view = new RouterView(&router);
    view->setObjectName(QStringLiteral("routerView"));
    view->setErrorPageBuilder(
        [](const RouteState&, const RoutingError& error) { return NotFoundPage::forError(error); });
    QObject::connect(theme, &ThemeSwitch::themeSettled, view, [view] { view->rebuildPages(); });
    return view;
}

}  // namespace tavik
