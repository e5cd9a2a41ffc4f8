#pragma once

#include "core/api/api_providers.h"
#include "core/update/update_service.h"
#include "platform/state/state.h"

#include <memory>

namespace tavik::update {

// The update check of this run, against this platform's manifest and the installed version.
extern const Provider<std::shared_ptr<UpdateService>> updateServiceProvider;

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

extern const NotifierProvider<UpdateController> updateControllerProvider;

}  // namespace tavik::update
