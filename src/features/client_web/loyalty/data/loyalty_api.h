#pragma once

// The guest's loyalty account, shared by every partner restaurant: registration and account
// calls, points, rewards, receipts, redemption, attaching a table's customer to the account, a
// restaurant's programme status and settling lines that rewards made free. Paths under
// "/auth/customer/" and "/loyalty/customer/" carry the signed-in guest's token (the HTTP client's
// customer interceptor). Failures reach the caller as the client's AppException, except
// getPublicStatus, which answers false on any failure.

#include "features/client_web/loyalty/models/loyalty_records.h"
#include "features/client_web/models/payment_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::client_web {

class LoyaltyApi {
  public:
    static constexpr int kTicketsPageSize = 20;

    explicit LoyaltyApi(std::shared_ptr<ApiClient> client);

    // The e-mail is sent trimmed, the password as typed; a blank name is left out.
    QCoro::Task<> registerAccount(QString email, QString password, QString firstName, QString lastName,
                                  bool consentAccepted, bool marketingOptIn);
    QCoro::Task<> forgotPassword(QString email);
    QCoro::Task<> resendVerification();
    QCoro::Task<> deleteAccount(QString password);
    // The guest's data as a JSON object (an empty object for an empty body).
    QCoro::Task<Json> exportPersonalData();
    QCoro::Task<LoyaltyOverview> getOverview();
    QCoro::Task<LoyaltyRewardsOverview> getRewards(QString restoId);
    QCoro::Task<LoyaltyTicketsPage> getTickets(int offset);
    QCoro::Task<TicketAdditionPreview> getTicketDetail(QString ticketId);
    QCoro::Task<LoyaltyRedeemResult> redeem(QString commandeId, QString contenirId, QString rewardId);
    QCoro::Task<> attachClient(QString clientId);
    // Whether the restaurant runs a programme; false when it cannot be read (logged).
    QCoro::Task<bool> getPublicStatus(QString restoId);
    // Line ids without duplicates, each at its first place.
    QCoro::Task<> payOffert(QString clientId, QString commandeId, std::optional<QString> conditionsVersionId,
                            QStringList lineIds);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::client_web
