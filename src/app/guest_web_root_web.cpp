#include "app/guest_web_root.h"

#include "app/app_frame.h"
#include "app/browser_test_hooks.h"
#include "app/browser_text_input.h"
#include "app/language_fonts.h"
#include "core/api/api_providers.h"
#include "core/state/theme_mode_provider.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "platform/async/launch.h"
#include "platform/os/browser_page.h"
#include "platform/routing/router_view.h"
#include "router/app_router.h"
#include "router/window_width.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast_overlay.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/theme_switch.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace tavik {

namespace {

QPointer<QWindow>& touchedWindow() {
    static QPointer<QWindow> window;
    return window;
}

// The page took the touch under way for the browser's two-finger zoom: the program's touch is
// cancelled, as a system's gesture cancels it, so that the finger down first taps nothing.
void touchTakenByThePage() {
    cancelFingerTap();
    QWindow* window = touchedWindow();
    if (!window) {
        return;
    }
    for (const QInputDevice* device : QInputDevice::devices()) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen) {
            QWindowSystemInterface::handleTouchCancelEvent(
                window, static_cast<const QPointingDevice*>(device), Qt::NoModifier);
        }
    }
}

}  // namespace

EMSCRIPTEN_BINDINGS(tavik_guest_web_root) {
    emscripten::function("tavikTouchTaken", &touchTakenByThePage);
}

GuestWebRoot::GuestWebRoot(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    prepareAppWindow(this, scope_);

    theme_ = new ThemeSwitch(scope_.read(themeModeProvider), this);
    scope_.listen(themeModeProvider, this, [this](ThemeMode mode) { theme_->setMode(mode); });

    router_ = scope_.read(appRouterProvider);
    view_ = appRouterView(router_->router(), theme_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The program is the browser's window, whatever its pages ask: a page taller than a phone held
    // sideways would grow the window past the screen, its foot (a page's buttons, the menu's cart
    // bar) out of reach. A page that does not fit scrolls.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(view_);
    new ToastOverlay(scope_, this);

    // The address bar shows where the router is: a new entry per navigation, so that the browser's
    // back button returns to the page before. Going back or forward moves the router there.
    Router* router = &router_->router();
    // The first location only puts the address in its reading (a redirect, a hosted page's return).
    // A screen that hands over to another in its place (the sign-in once done) leaves no entry of
    // its own to go back to.
    connect(router, &Router::locationChanged, this, [router, first = true](const QString& location) mutable {
        browser::showLocation(location, first || router->lastChangeReplaced());
        first = false;
        browser::setBodyData(QStringLiteral("data-tavik-route"), location);
    });
    browser::onHistoryMove([router, this](const QString& location) {
        // A phone's back closes the sheet open over the page first, as Escape does (a sheet that
        // must not be left stays); the page stays, and its address comes back.
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window());
        if (!open.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(open.last(), &escape);
            browser::keepLocation(router->location());
            return;
        }
        if (location != router->location()) {
            launch(this, router->go(location));
        }
    });
    // The page's script asks for the cancel when a second finger comes (web/tavik-guest.html).
    QTimer::singleShot(0, this, [this] { touchedWindow() = window()->windowHandle(); });
    EM_ASM({
        window.tavikTouchTaken = function() {
            Module.tavikTouchTaken();
        };
    });
    installBrowserTestHooks();
    installBrowserTextInput();

    // Japanese and Chinese need fonts of their own, fetched when the language shows.
    loadLanguageFonts(scope_.read(client_web::localeProvider));
    scope_.listen(client_web::localeProvider, this, [](const QString& code) { loadLanguageFonts(code); });
    // And whatever a guest types, or another guest wrote, in any script.
    drawEveryCharacterMet(scope_.read(apiClientProvider)->httpClient());

    router_->start(scope_);
}

GuestWebRoot::~GuestWebRoot() = default;

void GuestWebRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scope_.update(windowWidthProvider, width());
    // The page follows the part of the screen the on-screen keyboard leaves: once laid out at the
    // new height, the field being typed in comes back into view.
    QTimer::singleShot(0, this, [] { keepFocusedFieldInView(); });
}

}  // namespace tavik
