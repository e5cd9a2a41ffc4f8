#pragma once

// The current establishment's weekly opening hours, loaded once and kept while the application
// runs (rebuilt when the establishment changes).

#include "features/staff/settings/models/operating_hour.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>
#include <stdexcept>

namespace tavik::settings {

// No establishment is selected: the hours can be neither read nor saved.
class NoRestoSelectedError : public std::runtime_error {
  public:
    NoRestoSelectedError() : std::runtime_error("Aucun établissement actif.") {}
};

class OperatingHoursController : public AsyncNotifier<QList<OperatingHour>> {
  public:
    QCoro::Task<QList<OperatingHour>> build(Ref& ref) override;
    // Replaces the whole week with `rows` (a JSON array of {day, open_time, close_time}) and shows
    // the stored answer. A failure propagates and leaves the state as it was.
    QCoro::Task<> save(Json rows);
};

extern const AsyncNotifierProvider<OperatingHoursController> operatingHoursControllerProvider;

}  // namespace tavik::settings
