#pragma once

// Spending points on the order: the current restaurant's rewards with the guest's balance, and,
// for a reachable one, the guest's own cart line it makes free (the same product or menu, one
// without a discount first). The reward adds nothing: without the line in the guest's part of
// the cart the sheet says so. It closes with true once redeemed, having reloaded the cart, the
// rewards and the points; a refusal keeps it open with the rewards read again.
//
//   const bool redeemed = co_await showLoyaltyRedeemSheet(this, scope);

#include "features/client_web/loyalty/models/loyalty_records.h"
#include "features/client_web/widgets/client_web_glass_sheet_scaffold.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>

#include <functional>

namespace tavik::client_web {

// One reward of the sheet: taps only while `enabled`.
class LoyaltyRedeemRewardTile : public QFrame {
    Q_OBJECT
  public:
    LoyaltyRedeemRewardTile(const LoyaltyReward& reward, qint64 points, bool enabled,
                            std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& rewardId() const { return rewardId_; }
    bool isTappable() const { return enabled_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString rewardId_;
    bool enabled_;
    std::function<void()> onTap_;
};

class LoyaltyRedeemSheet : public ClientWebGlassSheetScaffold {
    Q_OBJECT
  public:
    explicit LoyaltyRedeemSheet(Scope scope, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    QList<LoyaltyRedeemRewardTile*> tiles() const { return tiles_; }
    QCoro::Task<> onSelectReward(LoyaltyReward reward);

  private:
    void watchRestaurant();
    void showRewards();

    Scope scope_;
    bool busy_ = false;
    QString restoId_;
    ProviderSubscription rewardsSubscription_;
    QList<LoyaltyRedeemRewardTile*> tiles_;
};

QCoro::Task<bool> showLoyaltyRedeemSheet(QWidget* context, Scope scope);

}  // namespace tavik::client_web
