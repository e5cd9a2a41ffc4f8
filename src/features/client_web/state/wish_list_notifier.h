#pragma once

// The guest's wish list (their secondary cart at the table), for one visit of its page. Without a
// client, restaurant or table in the session, or when the server has none (404), it is the empty
// section and, in the first case, nothing is asked. A move or removal that fails reaches the
// caller before any reload; after a success the list is reloaded, then the catalogue's quantities
// (and, after a move, the cart page's contents) are dropped so that they load again.
//
//   co_await scope.notifier(wishListProvider).moveToCart(ligneId, tableId);

#include "core/models/shared_cart.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavik::client_web {

class WishListNotifier : public AsyncNotifier<SharedCartSection> {
  public:
    QCoro::Task<SharedCartSection> build(Ref& ref) override;

    // Loading (shown as a wait), then the list or its error. Never throws.
    QCoro::Task<> refresh();
    QCoro::Task<> moveToCart(QString ligneId, QString tableId);
    QCoro::Task<> removeLine(QString clientId, QString ligneId, QString tableId);

  private:
    QCoro::Task<SharedCartSection> fetch();
};

extern const AsyncNotifierProvider<WishListNotifier> wishListProvider;

}  // namespace tavik::client_web
