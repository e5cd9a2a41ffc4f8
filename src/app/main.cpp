#include "app/app_version.h"
#include "app/startup_probe.h"
#include "app/tavik_app.h"
#include "platform/routing/initial_location.h"
#include "platform/state/state.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "theme/app_fonts.h"
#include "theme/theme_switch.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace tavik;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setOrganizationName(QStringLiteral("Tavik"));
    QApplication::setApplicationVersion(QString::fromLatin1(kAppVersion));

    registerAppFonts();
    applyAppTheme(AppTheme::of(systemBrightness()));
    installToolkitTranslations();

    // A location on the command line ("tavik /staff/pos") is where the router starts.
    const QString initial = initialLocationFromArguments(QApplication::arguments(), RouteNames::bootstrap);
    int status = 0;
    {
        ProviderContainer container({initialLocationProvider.overrideWithValue(initial)});
        TavikApp root(container.scope());
        if (QApplication::arguments().contains(QString::fromLatin1(StartupProbe::kFlag))) {
            new StartupProbe(&root);
        }
        root.show();
        status = QApplication::exec();
    }
    return status;
}
