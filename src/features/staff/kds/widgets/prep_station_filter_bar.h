#pragma once

// The chips that restrict the kitchen display to one preparation station: "Tout", then one chip
// per active station. The choice takes effect at once and is stored on the device.

#include "features/staff/etablissement/prep_stations/models/prep_station.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QHBoxLayout;

namespace tavik::kds {

// A fully rounded chip: accent-filled and bold when selected.
class KdsPrepChip : public QPushButton {
  public:
    KdsPrepChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
};

class PrepStationFilterBar : public QWidget {
  public:
    explicit PrepStationFilterBar(Scope scope, QWidget* parent = nullptr);

  private:
    void rebuild();
    void select(const QString& value);

    Scope scope_;
    QWidget* row_;
    QHBoxLayout* chips_;
    QList<etablissement::PrepStation> stations_;
    QString filter_;
};

// The stored filter, applied when its station is still active; nothing otherwise (the stored
// value is kept). Failures to read the stations are swallowed.
QCoro::Task<> restoreKdsPrepStationFilter(Scope scope, QPointer<QObject> page);

}  // namespace tavik::kds
