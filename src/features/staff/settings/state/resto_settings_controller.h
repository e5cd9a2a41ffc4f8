#pragma once

// The current establishment's settings record, loaded once and kept while the application runs
// (loaded again when the current establishment changes or the provider is invalidated).

#include "features/staff/settings/models/resto.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::settings {

class RestoSettingsController : public AsyncNotifier<Resto> {
  public:
    // GET "/restos/{id}" of the current establishment; without one, NoRestoSelectedError and no
    // request.
    QCoro::Task<Resto> build(Ref& ref) override;
    // PATCH of one section with the changed keys, then the server's record is held. Without a
    // current establishment NoRestoSelectedError is raised before any request; a failure reaches
    // the caller and leaves the held record as it was. An answer arriving once another
    // establishment is current is not held (it is the former establishment's record).
    QCoro::Task<> saveLegal(Json changes);
    QCoro::Task<> saveIdentite(Json changes);
    QCoro::Task<> savePreferences(Json changes);

  private:
    enum class Section { legal, identite, preferences };
    QCoro::Task<> save(Section section, Json changes);
};

extern const AsyncNotifierProvider<RestoSettingsController> restoSettingsControllerProvider;

}  // namespace tavik::settings
