#pragma once

// The current establishment's record as the settings edit it.

#include "core/models/resto_model.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

class RestoSettingsController : public AsyncNotifier<RestoModel> {
  public:
    // GET "/restos/{id}" of the current establishment; without one, an error (not an AppException).
    QCoro::Task<RestoModel> build(Ref& ref) override;
    // PATCH "/restos/{id}/identite" with `fields`, then shows the answer. Without a current
    // establishment it fails with an error that is not an AppException.
    QCoro::Task<> saveIdentite(Json fields);

  private:
    std::optional<QString> restoId_;
};

extern const AsyncNotifierProvider<RestoSettingsController> restoSettingsControllerProvider;

}  // namespace tavik::settings
