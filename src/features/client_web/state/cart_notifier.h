#pragma once

// How many of each product the guest has in the table's shared cart, for the whole run. It reads
// the guest's client and table ids from the session each time it needs them; without a client id
// the quantities are empty and nothing is asked.
//
//   co_await scope.notifier(cartProvider).removeByProduct(produitId);   // then refreshes

#include "features/client_web/models/cart_records.h"
#include "features/client_web/models/client_infos_state.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::client_web {

class CartNotifier : public AsyncNotifier<QList<CartItemQty>> {
  public:
    static inline const QString kNoClientMessage =
        QStringLiteral("Aucun client établi — ajout panier impossible.");

    QCoro::Task<QList<CartItemQty>> build(Ref& ref) override;

    // Loading (the previous list stays readable), then the server's list or its error. Never throws.
    QCoro::Task<> refresh();
    // Without a client or table id: logged, nothing else. A failed delete reaches the caller and
    // the quantities stay as they were.
    QCoro::Task<> removeByProduct(QString produitId);
    // The new line's id. Without a client id throws std::logic_error with kNoClientMessage.
    QCoro::Task<QString> postItemAndRefresh(QString produitId, bool isMenu, std::optional<QString> remarques);

  private:
    QCoro::Task<QList<CartItemQty>> fetch();
    // The session once loaded (the empty one when it failed).
    QCoro::Task<ClientInfosState> currentSession();
};

extern const AsyncNotifierProvider<CartNotifier> cartProvider;

}  // namespace tavik::client_web
