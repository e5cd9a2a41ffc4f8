#pragma once

// The service page's link with the server's state: the page's refresh registration, the replay
// of the dispatch and of the inbox into the states the pushed events keep, and the view mode.
//
//   refresh_ = scope.read(servicePageControllerProvider)->registerServicePageRefresh();
//   scope.read(servicePageControllerProvider)->setViewMode(QStringLiteral("COMMANDE"));
//
// Keeps nothing between calls; the registration lives as long as the page keeps it.

#include "core/ws/page_refresh_registry.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik::service {

inline constexpr char kServiceRefreshKey[] = "mainService";
inline constexpr char kServiceChannel[] = "SERVICE";

class ServicePageController {
  public:
    // `ref` must outlive the controller (the provider's own).
    explicit ServicePageController(Ref& ref) : ref_(ref), alive_(std::make_shared<bool>(true)) {}
    // The provider container goes: a replay in flight stops at its next step.
    void dispose() { *alive_ = false; }

    // Registers "mainService" for the channel "SERVICE" (replacing an earlier one), and replays
    // at once, without waiting, when the socket is connected and the session serves "SERVICE".
    [[nodiscard]] PageRefreshRegistration registerServicePageRefresh();
    // The dispatch replay, then the inbox replay; each failure is reported and leaves its state
    // as it was. Never throws.
    QCoro::Task<> refreshServicePage();
    // The mode, then the view of the latest snapshot in that mode.
    void setViewMode(const QString& mode);

  private:
    Ref& ref_;
    std::shared_ptr<bool> alive_;
};

extern const Provider<std::shared_ptr<ServicePageController>> servicePageControllerProvider;

}  // namespace tavik::service
