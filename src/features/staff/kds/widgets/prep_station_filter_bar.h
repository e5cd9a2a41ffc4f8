#pragma once

// The chips that restrict the kitchen display to one preparation station: "Tout", then one chip
// per active station. The choice takes effect at once and is stored on the device. A user who
// manages products also gets "Poste", which creates a station and gives it its products.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace tavik {
struct AppColors;
}

namespace tavik::kds {

// The rules of the bar (its scroll area clear), for the sheet of the page that holds it; its chips
// are the kit's.
QString prepStationFilterBarRules(const AppColors& c);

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
