#include "features/update/state/update_controller.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/launch.h"

#include <QCoreApplication>
#include <QTimer>

namespace tavik::update {

UpdateCheckState UpdateController::build(Ref&) {
    // The check starts right after this step, in the background: it never delays the first page.
    std::weak_ptr<void> self = retain();
    QTimer::singleShot(0, QCoreApplication::instance(), [this, self] {
        if (auto alive = self.lock(); alive && mounted()) {
            launch(nullptr, [this, alive]() { return runCheck(); });
        }
    });
    return UpdateCheckNone{};
}

void UpdateController::dismissOptional() {
    if (std::holds_alternative<UpdateCheckOptional>(state())) {
        setState(UpdateCheckNone{});
    }
}

QCoro::Task<> UpdateController::runCheck() {
    auto keep = retain();
    UpdateCheckState result = UpdateCheckNone{};
    try {
        const std::shared_ptr<UpdateService> service = ref().read(updateServiceProvider);
        auto checking = service->check();
        result = co_await checking;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("UpdateController._runCheck exception"), log_names::kTavik,
                           std::current_exception());
    }
    if (mounted()) {
        setState(std::move(result));
    }
}

const Provider<std::shared_ptr<UpdateService>> updateServiceProvider{
    "updateServiceProvider", [](Ref& ref) -> std::shared_ptr<UpdateService> {
        return std::make_shared<UpdateService>(manifestFetchOver(ref.read(apiClientProvider)),
                                               defaultManifestUrl(), installedVersion());
    }};

const NotifierProvider<UpdateController> updateControllerProvider{"updateControllerProvider"};

}  // namespace tavik::update
