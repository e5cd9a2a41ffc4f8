#pragma once

#include "features/staff/dashboard/state/dashboard_providers.h"
#include "features/staff/dashboard/widgets/dashboard_zone.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <functional>

namespace tavik::dashboard {

// The six key figures of the period, each with its variation against the same days a year
// earlier, as a percentage or a difference.
class PilotageZone : public DashboardZone {
    Q_OBJECT
  public:
    PilotageZone(Scope scope, DashboardWidths widths, std::function<void(QString)> navigate,
                 QWidget* parent = nullptr);

  protected:
    QWidget* build() override;

  private:
    QWidget* buildContent(const DashboardPilotage& pilotage);

    Scope scope_;
    std::function<void(QString)> navigate_;
    AsyncValue<DashboardPilotage> value_;
    ModeComparaison mode_ = ModeComparaison::pourcentage;
};

// One figure: its label, value, variation, and an optional footnote and action.
struct PilotageCardSpec {
    QString label;
    QString value;
    LibelleVariation variation;
    std::optional<QString> footnote{};
    std::optional<QString> actionLabel{};
    std::function<void()> action{};
};
QWidget* pilotageCard(const PilotageCardSpec& spec);

}  // namespace tavik::dashboard
