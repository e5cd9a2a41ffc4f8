#include "app/bootstrap_page.h"

#include "app/first_paint_watch.h"
#include "core/auth/auth_providers.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

BootstrapPage::BootstrapPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("BootstrapPage"));
    setAutoFillBackground(true);

    auto* brand = new QLabel(QStringLiteral("Tavik"), this);
    brand->setObjectName(QStringLiteral("bootstrapBrand"));
    brand->setAlignment(Qt::AlignCenter);
    textStyles(this).headlineLarge.applyTo(brand);

    auto* spinner = new Spinner(36, 4.0, this);
    spinner->setObjectName(QStringLiteral("bootstrapProgress"));
    spinner->setColor(colors(this).accent);

    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(brand, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch();

    // The timer is a child of the page: it stops when the page goes.
    timeout_ =
        scope_.read(clockProvider)->createTimer(this, TimerMode::SingleShot, kSlowConnectionDelay, [this] {
            onTimeout();
        });
    timeout_->start();
    // The restoration starts once the page is on screen: reading the stored session (from the
    // system's secret store, over D-Bus) waits until after the first frame. It is not awaited: it
    // outlives this page, which goes as soon as the state changes.
    FirstPaintWatch::afterFirstPaint(
        this, [scope = scope_] { launch(nullptr, scope.notifier(authNotifierProvider).bootstrap()); });
}

void BootstrapPage::onTimeout() {
    if (std::holds_alternative<AuthStateBootstrapping>(scope_.read(authNotifierProvider))) {
        Toast::warning(this, QStringLiteral("Connexion lente"), QStringLiteral("Vérifie ton réseau."));
    }
}

}  // namespace tavik
