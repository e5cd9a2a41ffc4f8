/*
 * Puts a credential on the clipboard and starts a one-shot timer that clears it if it is still
 * there.
 */
#include "shared/utils/credential_clipboard.h"

#include "platform/os/os_services.h"
#include "platform/os/os_services_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/utils/widget_scope.h"

#include <QCoreApplication>

namespace tavik {

using namespace std::chrono_literals;

void copyCredentialToClipboard(const QWidget* context, const QString& value) {
    const std::optional<Scope> scope = scopeOf(context);
    // Without a scope or a value, the clipboard keeps what it had.
    if (!scope || value.isEmpty()) {
        return;
    }
    const std::shared_ptr<OsServices> os = scope->read(osServicesProvider);
    os->setClipboardText(value);
    const std::shared_ptr<Clock> clock = scope->read(clockProvider);
    // Owned by the application, not the widget, so closing the screen doesn't cancel the clearing.
    Timer* timer = clock->createTimer(QCoreApplication::instance(), TimerMode::SingleShot, 60s);
    timer->setCallback([os, value, timer] {
        if (os->clipboardText() == value) {
            os->setClipboardText(QString());
        }
        timer->deleteLater();
    });
    timer->start();
}

}  // namespace tavik
