// The web program: the guests' pages in the guest's own browser, from the same code as the
// desktop's. Its location is the page's address; its API is the page's origin.

#include "app/application_overrides.h"
#include "app/first_paint_watch.h"
#include "app/guest_web_root.h"
#include "app/shipped_faces.h"
#include "app/tavik_application.h"
#include "core/api/api_providers.h"
#include "platform/os/browser_page.h"
#include "platform/state/state.h"
#include "router/route_names.h"
#include "theme/app_fonts.h"
#include "theme/theme_switch.h"

#include <QUrl>
#include <QtPlugin>

#include <memory>
#include <vector>

// The style sheet's SVG pictures, read by the program's own SVG reader.
Q_IMPORT_PLUGIN(KitSvgImagePlugin)

namespace {

// Kept for the page's life: a web program's main() returns while the page goes on running.
std::unique_ptr<tavik::ProviderContainer> container;
std::unique_ptr<tavik::GuestWebRoot> root;

}  // namespace

int main(int argc, char** argv) {
    using namespace tavik;

    // The browser's text, an input method's included, comes through the program's own text area
    // (browser_text_input.h): Qt's own input element for phones, which would take the focus from
    // it, is not made (no input context of that name exists).
    qputenv("QT_IM_MODULE", "tavik-browser-text-input");
    auto* app = new TavikApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setOrganizationName(QStringLiteral("Tavik"));

    // A page opened at the site's root goes to the public booking's list of restaurants.
    const QString initial = browser::initialLocation(RouteNames::reservationPublicRestos);
    // A table's link opens on the entry page, which the style sheet does not style (its card, logo
    // and animation paint themselves): the sheet is read once that page is on screen, while the
    // link is being resolved (the page reads it while its requests are on their way, and at the
    // latest as it is left), rather than before its first frame.
    if (QUrl(initial).path() == RouteNames::clientRedirection) {
        holdAppStyleSheet();
    }
    registerAppFonts();
    applyAppTheme(AppTheme::of(systemBrightness()));

    std::vector<Override> overrides = applicationOverrides(initial);
    // No one of the staff signs in on the guests' pages: their requests carry no staff session, and
    // the staff's sign-in (its notifier, its socket, its terminal's hooks) is not built for them at
    // the first request, before the welcome.
    overrides.push_back(authTokenProviderProvider.overrideWithValue(
        std::shared_ptr<AuthTokenProvider>(std::make_shared<InMemoryAuthTokenProvider>())));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    root = std::make_unique<GuestWebRoot>(container->scope());
    // A face the page could not fetch ahead comes once the first frame is drawn (app_fonts.h).
    FirstPaintWatch::afterFirstPaint(root.get(), [] { fetchShippedFaces(); });
    root->showFullScreen();
    return app->exec();
}
