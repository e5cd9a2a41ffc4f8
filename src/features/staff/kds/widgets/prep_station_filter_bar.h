#pragma once

// The chips that restrict the kitchen display to one preparation station: "Tout", then one chip
// per active station. The choice takes effect at once and is stored on the device. A user who
// manages products also gets "Poste", which creates a station and gives it its products.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include "shared/components/kit_button.h"

#include <QWidget>

class QHBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::kds {

// The rules of the bar's ground, for the sheet of the page that holds it.
QString prepStationFilterBarRules();

// A station's segment, selected when it is the filter in force.
class KdsPrepChip : public KitButton {
  public:
    KdsPrepChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
};

// The "Poste" segment with a plus icon; inactive without an action.
class KdsPrepAddChip : public KitButton {
  public:
    explicit KdsPrepAddChip(std::function<void()> onTap, QWidget* parent = nullptr);
};

class PrepStationFilterBar : public QWidget {
  public:
    explicit PrepStationFilterBar(Scope scope, QWidget* parent = nullptr);

    // While a station is created or given its products.
    bool isCreating() const { return creating_; }

  private:
    class CreatingStep;

    void rebuild();
    void select(const QString& value);
    void setCreating(bool creating);
    QCoro::Task<> createStation();
    // Gives the new station its products, then replays the kitchen so its lines carry it.
    QCoro::Task<> associateProducts(etablissement::PrepStation station, QStringList productIds);

    Scope scope_;
    QWidget* row_;
    QHBoxLayout* chips_;
    QList<etablissement::PrepStation> stations_;
    QString filter_;
    bool canManage_ = false;
    bool creating_ = false;
};

// The stored filter, applied when its station is still active; nothing otherwise (the stored
// value is kept). Failures to read the stations are swallowed.
QCoro::Task<> restoreKdsPrepStationFilter(Scope scope, QPointer<QObject> page);

}  // namespace tavik::kds
