#pragma once

// The guest's loyalty account ("/client/fidelite"): who is signed in (and whether the e-mail is
// verified), the points and visits at each restaurant, the rewards of the restaurant where the
// guest sits, the receipts paid while signed in (20 at a time), and the account's housekeeping:
// sign out, export the personal data, delete the account. Pull down (or F5) reloads the points,
// the rewards and the receipts. Without a valid stored session it goes to the sign-in page.

#include "features/client_web/loyalty/models/loyalty_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavik {
class KitButton;
class PullToRefresh;
}  // namespace tavik

namespace tavik::client_web {

class LoyaltyAccountHeaderCard;
class LoyaltyTicketTile;

class LoyaltyAccountPage : public QWidget {
    Q_OBJECT
  public:
    explicit LoyaltyAccountPage(Scope scope, QWidget* parent = nullptr);

    bool isReady() const { return ready_; }
    const QList<LoyaltyTicket>& tickets() const { return tickets_; }
    qint64 ticketsTotal() const { return ticketsTotal_; }
    bool isLoadingTickets() const { return loadingTickets_; }
    QList<LoyaltyTicketTile*> ticketTiles() const { return ticketTiles_; }
    LoyaltyAccountHeaderCard* headerCard() const { return header_; }
    QWidget* rewardsSection() const { return rewards_; }
    QPushButton* loadMoreButton() const;
    PullToRefresh* pull() const { return pull_; }

    QCoro::Task<> loadTickets(bool fromStart);
    QCoro::Task<> onRefresh();
    QCoro::Task<> openTicket(LoyaltyTicket ticket);
    QCoro::Task<> resendVerification();
    QCoro::Task<> exportData();
    QCoro::Task<> deleteAccount();
    QCoro::Task<> logout();

  private:
    QCoro::Task<> start();
    void build();
    void showSession();
    void showPoints(const AsyncValue<LoyaltyOverview>& value);
    void watchRewards();
    void showRewards();
    void showTickets();
    void goToSignIn();

    Scope scope_;
    bool ready_ = false;
    QList<LoyaltyTicket> tickets_;
    qint64 ticketsTotal_ = 0;
    bool loadingTickets_ = false;
    bool ticketsError_ = false;
    std::optional<QString> openingTicketId_;
    bool resending_ = false;
    bool exporting_ = false;
    QString rewardsRestoId_;
    ProviderSubscription statusSubscription_;
    ProviderSubscription rewardsSubscription_;

    KitPageStates* stack_;
    QWidget* spinner_;
    QScrollArea* scroll_;
    QWidget* back_;
    PullToRefresh* pull_ = nullptr;
    LoyaltyAccountHeaderCard* header_;
    QWidget* points_;
    QWidget* rewards_;
    QWidget* ticketsBox_;
    QList<LoyaltyTicketTile*> ticketTiles_;
    KitButton* export_;
    KitButton* loadMore_ = nullptr;
};

}  // namespace tavik::client_web
