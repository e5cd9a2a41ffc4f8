#pragma once

// The guest's session (restaurant, table, order, customer), loaded once from the preference store
// and written back after every change. Each operation publishes its new value at once, then
// stores it; a store that cannot be read gives the empty session, one that cannot be written is
// logged and the new value stays.
//
//   scope.notifier(currentClientStateProvider).applyClient(name, clientId);

#include "core/models/resto_table.h"
#include "features/client_web/models/client_infos_state.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class PreferenceStore;
}

namespace tavik::client_web {

class CurrentClientStateNotifier : public AsyncNotifier<ClientInfosState> {
  public:
    static inline const QString kStoreKey = QStringLiteral("ff_clientInfosState");

    QCoro::Task<ClientInfosState> build(Ref& ref) override;

    void applyResolved(bool isClickAndCollect, const QrCodePublicResp& scan, const RestoPublicResp& resto);
    void applyClient(const std::optional<QString>& clientName, const QString& clientId);
    void applyCommande(const QString& commandeId, const std::optional<QString>& numeroCommande);
    void applyCommandeId(const QString& commandeId);
    void setBlockedCommande();
    // Back to the resolved session: order and customer forgotten, the typed name kept.
    void clearCommandeCache();
    void reset();

    // The current value, or the empty session while loading or after a failure.
    ClientInfosState current() const;

  private:
    void publish(ClientInfosState next);
    void persist(const ClientInfosState& value);

    std::shared_ptr<PreferenceStore> store_;
};

extern const AsyncNotifierProvider<CurrentClientStateNotifier> currentClientStateProvider;

// The session once loaded, read without following it; the empty session when loading failed.
QCoro::Task<ClientInfosState> loadedClientSession(Ref& ref);

// The table the customer pages use, built from a resolved scan; it always allows ordering.
RestoTable restoTableFromScan(const QrCodePublicResp& scan);

}  // namespace tavik::client_web
