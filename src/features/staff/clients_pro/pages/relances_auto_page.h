#pragma once

// The establishment's automatic payment reminders: the master switch, the three levels with their
// switches, delays and e-mail templates, and how reminders work. Without the settings permission
// everything shows read-only. Each change is saved alone; what shows follows the server's answer.

#include "features/staff/clients_pro/models/relances_config.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::clients_pro {

class RelanceNiveauCard;

class RelancesAutoPage : public QWidget {
    Q_OBJECT
  public:
    explicit RelancesAutoPage(Scope scope, QWidget* parent = nullptr);

    ToggleSwitch* masterSwitch() const { return master_; }
    RelanceNiveauCard* niveauCard(NiveauRelance niveau) const;

  private:
    void show(const AsyncValue<RelancesConfig>& value);
    void showContent(QWidget* content);
    QWidget* buildSettings(const RelancesConfig& config, bool placeholder);
    void applyValues(const RelancesConfig& config);
    void applyPermission();
    void forgetControls();
    bool canEdit() const;
    // Runs one change of the controller and tells how it went.
    void save(std::function<QCoro::Task<bool>()> change);
    void editDelai(NiveauRelance niveau);
    void editMail(NiveauRelance niveau);

    Scope scope_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    ToggleSwitch* master_ = nullptr;
    RelanceNiveauCard* cards_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace tavik::clients_pro
