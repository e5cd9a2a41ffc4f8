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
    // Reads the cart again without showing a wait, so that an open cart follows what the table's
    // other guests add, remove, send or pay: a changed cart replaces the one shown, a failed read
    // keeps it (the next one tries again). Skipped while a load or a change is under way.
    QCoro::Task<> follow();
    QCoro::Task<> removeLine(QString clientId, QString ligneId, QString tableId);
    QCoro::Task<> moveToWishlist(QString ligneId, QString tableId);
    // `scope` is "COMMAND_ALL_PANIER" or "COMMAND_CLIENT_PANIER".
    QCoro::Task<> sendToPreparation(QString clientId, QString commandeId,
                                    std::optional<QString> conditionsVersionId, QString scope);

  private:
    // Counts the guest's own changes under way while it lives.
    class ChangeUnderWay {
      public:
        explicit ChangeUnderWay(int& count) : count_(count) { ++count_; }
        ~ChangeUnderWay() { --count_; }
        ChangeUnderWay(const ChangeUnderWay&) = delete;
        ChangeUnderWay& operator=(const ChangeUnderWay&) = delete;

      private:
        int& count_;
    };

    QCoro::Task<SharedCartResp> fetch();
    QCoro::Task<> afterChange();

    int changing_ = 0;
    bool following_ = false;
};

extern const AsyncNotifierProvider<CartContentsNotifier> cartContentsProvider;

}  // namespace tavik::client_web
