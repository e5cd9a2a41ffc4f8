#pragma once

// The automatic reminder settings of the current establishment, changed one part at a time.

#include "features/staff/clients_pro/models/relances_config.h"
#include "platform/state/state.h"

namespace tavik::clients_pro {

struct RelancesConfigChange;

// Each change completes with true once the server's answer replaced the settings, and with false
// when it was dropped because another change was still being saved (nothing sent). A failed save
// raises the request's error and keeps the previous settings.
class RelancesConfigController : public AsyncNotifier<RelancesConfig> {
  public:
    QCoro::Task<RelancesConfig> build(Ref& ref) override;

    QCoro::Task<bool> toggleRelancesActives(bool value);
    QCoro::Task<bool> toggleNiveau(NiveauRelance niveau, bool value);
    QCoro::Task<bool> setDelai(NiveauRelance niveau, qint64 jours);
    QCoro::Task<bool> setTemplate(NiveauRelance niveau, QString objet, QString corps);

    bool isSaving() const { return saving_; }

  private:
    QCoro::Task<bool> patch(RelancesConfigChange change);

    bool saving_ = false;
};

extern const AsyncNotifierProvider<RelancesConfigController> relancesConfigControllerProvider;

}  // namespace tavik::clients_pro
