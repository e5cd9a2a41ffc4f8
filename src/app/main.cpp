#include "app/app_version.h"
#include "app/application_overrides.h"
#include "app/bootstrap.h"
#include "app/first_paint_watch.h"
#include "app/startup_probe.h"
#include "app/tavik_app.h"
#include "app/tavik_application.h"
#include "platform/async/launch.h"
#include "platform/os/toolkit_dialogs.h"
#include "platform/routing/initial_location.h"
#include "platform/routing/router.h"
#include "platform/state/state.h"
#include "platform/time/local_time_zone.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "theme/app_fonts.h"
#include "theme/theme_switch.h"

#include <memory>

int main(int argc, char** argv) {
    using namespace tavik;

    readLocalTimeZoneOnce();
    TavikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setOrganizationName(QStringLiteral("Tavik"));
    QApplication::setApplicationVersion(QString::fromLatin1(kAppVersion));

    // The faces the first screens do not draw with are read once the window is on screen, and so
    // is the style sheet when the first page is the start page, which it does not style.
    holdLaterAppFonts();
    holdAppStyleSheet();
    registerAppFonts();
    applyAppTheme(AppTheme::of(systemBrightness()));

    // A location on the command line ("tavik /staff/pos") is where the router starts.
    const QString initial = initialLocationFromArguments(QApplication::arguments(), RouteNames::bootstrap);
    const bool probe = QApplication::arguments().contains(QString::fromLatin1(StartupProbe::kFlag));

    // Created by the start step, once crash reporting is set up (or at once when it is off), and
    // destroyed before the application object.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TavikApp> root;
    const StartStep start = [&](ProviderObservers observers) {
        container = std::make_unique<ProviderContainer>(applicationOverrides(initial), std::move(observers));
        root = std::make_unique<TavikApp>(container->scope());
        if (root->appRouter().router().location() != RouteNames::bootstrap) {
            releaseAppStyleSheet();
        }
        FirstPaintWatch::afterFirstPaint(root.get(), [] {
            releaseAppStyleSheet();
            releaseLaterAppFonts();
            installToolkitTranslations();
        });
        if (probe) {
            new StartupProbe(root.get());
        }
        root->show();
    };
    launch(nullptr, bootstrap(ObservabilityConfig::fromEnvironment(), start));

    const int status = QApplication::exec();
    root.reset();
    container.reset();
    return status;
}
