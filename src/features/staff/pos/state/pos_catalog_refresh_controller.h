#pragma once

// Reloads the till catalogue every hour and when the served table changes, but never under a
// cart that holds lines: the cashier's prices do not move during an order. Only forceRefresh
// (after a PIN validation, the reload-menu action) bypasses that.

#include "platform/state/notifier.h"
#include "platform/time/timer.h"

#include <memory>
#include <variant>

namespace tavik::pos {

class PosCatalogRefreshController : public Notifier<std::monostate> {
  public:
    static constexpr std::chrono::seconds kInterval{3600};

    std::monostate build(Ref& ref) override;
    void refreshIfCartEmpty();
    void forceRefresh();

  private:
    std::unique_ptr<Timer> timer_;
};

// One instance for the application's life once first read (the till pages read it).
extern const NotifierProvider<PosCatalogRefreshController> posCatalogRefreshControllerProvider;

}  // namespace tavik::pos
