#pragma once

// The table's shared cart as the server gives it, one section per member, for one visit of the
// cart page (dropped when nothing watches it). Without an order, restaurant or table in the
// session it is the empty cart and nothing is asked. The three changes reach the caller with the
// request's failure unchanged, before any reload; after a success they reload the cart and the
// catalogue's quantities.
//
//   co_await scope.notifier(cartContentsProvider).removeLine(clientId, ligneId, tableId);

#include "core/models/shared_cart.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::client_web {

class CartContentsNotifier : public AsyncNotifier<SharedCartResp> {
  public:
    QCoro::Task<SharedCartResp> build(Ref& ref) override;

    // Loading that keeps the cart being reloaded (shown as a wait by the page), then the server's
    // cart or its error. Never throws.
    QCoro::Task<> refresh();
    QCoro::Task<> removeLine(QString clientId, QString ligneId, QString tableId);
    QCoro::Task<> moveToWishlist(QString ligneId, QString tableId);
    // `scope` is "COMMAND_ALL_PANIER" or "COMMAND_CLIENT_PANIER".
    QCoro::Task<> sendToPreparation(QString clientId, QString commandeId,
                                    std::optional<QString> conditionsVersionId, QString scope);

  private:
    QCoro::Task<SharedCartResp> fetch();
    QCoro::Task<> afterChange();
};

extern const AsyncNotifierProvider<CartContentsNotifier> cartContentsProvider;

}  // namespace tavik::client_web
