#pragma once

// The current establishment's weekly opening hours, loaded once and kept while the application
// runs (rebuilt when the establishment changes).

#include "features/staff/settings/models/operating_hour.h"
#include "features/staff/settings/state/no_resto_selected_error.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavik::settings {

class OperatingHoursController : public AsyncNotifier<QList<OperatingHour>> {
  public:
    QCoro::Task<QList<OperatingHour>> build(Ref& ref) override;
    // Replaces the whole week with `rows` (a JSON array of {day, open_time, close_time}) and shows
    // the stored answer. A failure propagates and leaves the state as it was; an answer arriving
    // once another establishment is current is dropped (it is not that establishment's week).
    QCoro::Task<> save(Json rows);
};

extern const AsyncNotifierProvider<OperatingHoursController> operatingHoursControllerProvider;

}  // namespace tavik::settings
