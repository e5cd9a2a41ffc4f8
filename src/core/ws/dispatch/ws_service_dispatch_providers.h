#pragma once

// The floor service's dispatch as the screens read it: the raw snapshot the server pushed (patched
// by the served, transfer and link events), the waiter's view mode, and the view built from both.
// The snapshot and the view belong to the signed-in user and the current restaurant: either
// changing empties them. The mode is not stored; each start begins by run ("TOURNEE").
//
//   scope.listen(wsServiceDispatchViewProvider, this,
//                [this](const std::optional<WsServiceDispatch>& view) { show(view); },
//                FireImmediately);
//   scope.notifier(wsServiceViewModeProvider).switchTo(QStringLiteral("COMMANDE"));

#include "core/ws/dispatch/ws_service_dispatch.h"
#include "platform/state/state.h"

#include <QString>

#include <optional>

namespace tavik {

// Holds the latest raw snapshot (only `generatedAt`, `readyNow` and `readySoon` filled).
class WsServiceDispatchNotifier : public Notifier<std::optional<WsServiceDispatch>> {
  public:
    std::optional<WsServiceDispatch> build(Ref& ref) override;
    void set(std::optional<WsServiceDispatch> snapshot) { setState(std::move(snapshot)); }
};

// Holds the view shown by the service page.
class WsServiceDispatchViewNotifier : public Notifier<std::optional<WsServiceDispatch>> {
  public:
    std::optional<WsServiceDispatch> build(Ref& ref) override;
    void set(std::optional<WsServiceDispatch> view) { setState(std::move(view)); }
};

// Holds the view mode: "TOURNEE" (by run) or "COMMANDE" (by order).
class WsServiceViewModeNotifier : public Notifier<QString> {
  public:
    QString build(Ref& ref) override;
    // The waiter's switch: sets the mode, then the view of the current snapshot in that mode
    // (when there is a snapshot and the mode is not empty).
    void switchTo(const QString& mode);
};

extern const NotifierProvider<WsServiceDispatchNotifier> wsServiceDispatchProvider;
extern const NotifierProvider<WsServiceDispatchViewNotifier> wsServiceDispatchViewProvider;
extern const NotifierProvider<WsServiceViewModeNotifier> wsServiceViewModeProvider;

}  // namespace tavik
