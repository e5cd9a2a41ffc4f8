#pragma once

#include "core/api/api_providers.h"
#include "core/update/update_service.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik::update {

// The update check of this run, against this platform's manifest and the installed version.
inline const Provider<std::shared_ptr<UpdateService>> updateServiceProvider{
    "updateServiceProvider", [](Ref& ref) -> std::shared_ptr<UpdateService> {
        return std::make_shared<UpdateService>(manifestFetchOver(ref.read(apiClientProvider)),
                                               defaultManifestUrl(), installedVersion());
    }};

// The state of the update check. It starts with nothing to do and runs the check once, right
// after it is created; an optional update can be dismissed, a required one cannot.
class UpdateController : public Notifier<UpdateCheckState> {
  public:
    UpdateCheckState build(Ref& ref) override;
    // Closes the optional update's dialog for the rest of the run.
    void dismissOptional();

  private:
    QCoro::Task<> runCheck();
};

inline const NotifierProvider<UpdateController> updateControllerProvider{"updateControllerProvider"};

}  // namespace tavik::update
