#pragma once

// Whether the dashboard shows its figure cards, kept on the device across restarts.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik::reservations {

class ReservationKpisVisibilityNotifier : public Notifier<bool> {
  public:
    // The preference key.
    static const QString kKey;

    // True unless the device stored false.
    bool build(Ref& ref) override;
    // Flips the flag at once, then stores it; a failed write is logged and the flag stays flipped.
    QCoro::Task<> toggle();
};

extern const NotifierProvider<ReservationKpisVisibilityNotifier> reservationKpisVisibleProvider;

}  // namespace tavik::reservations
