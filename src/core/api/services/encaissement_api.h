#pragma once

// The server side of a staff sale: the bill of an order, the payment session that locks the lines
// being paid, the payment itself under an idempotency key, the receipt's print payload and the
// drawer opening.
//
//   const PaymentSessionResp session = co_await api.startPaymentSession(request);
//   CreatePaiementRequest paiement = CreatePaiementRequest::forSession(session);
//   ... fill it; its idempotencyKey is a fresh UUID
//   const CreatePaiementResp paid = co_await api.createPaiement(paiement);

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/models/bill_overview.h"
#include "core/models/payment_responses.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {

// The body of POST "/payment-sessions/".
struct PaymentSessionRequest {
    QString idTable;  // "" without a current table
    QString idCommande;
    QStringList lineIds;
    // "ESPECES", "CARTE_BANCAIRE", "TICKET_RESTAURANT", "CHEQUE", "VIREMENT", "COMPTE_PRO", "TAP_TO_PAY".
    QString paymentMethod;
    QString startedFromDeviceId;  // "" without a terminal
    QString clientProId;          // for "COMPTE_PRO", else ""
    QString consommateurProId;    // for "COMPTE_PRO", else ""

    // Keys in order; origin "ETABLISSEMENT" and a 300 s lock always.
    Json toJson() const;
};

// The body of POST "/paiements/".
struct CreatePaiementRequest {
    QString paymentSessionId;
    QString idCommande;
    QString idTable;
    QString idResto;   // "" when none
    QString idDevice;  // "" without a terminal
    QString typePaiement;
    bool sendToKds = false;
    bool fromStaffAddition = false;
    // A fresh UUID (version 4) for this validation.
    QString idempotencyKey = newIdempotencyKey();

    // The three identifiers of the session just opened.
    static CreatePaiementRequest forSession(const PaymentSessionResp& session);
    // Keys in order; "from_comptoir" true and "pourboire_montant" 0.0 always.
    Json toJson() const;
    static QString newIdempotencyKey();
};

// The named options of a receipt print request.
struct PrintTicketOptions {
    std::optional<QString> commandeId;
    bool fromComptoir = true;
    // "ADDITION" (receipt of a payment, with paiementId) or "PRE_ADDITION" (pre-bill, with commandeId).
    QString kind = QStringLiteral("ADDITION");
    // Sent when given, even empty.
    std::optional<QString> paiementId;
};

class EncaissementApi {
  public:
    explicit EncaissementApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The table id is sent as given, none as a bare key.
    QCoro::Task<BillOverviewResp> getBillOverview(const QString& commandeId, const QString& restoId,
                                                  const std::optional<QString>& tableId);
    QCoro::Task<PaymentSessionResp> startPaymentSession(const PaymentSessionRequest& request);
    QCoro::Task<CreatePaiementResp> createPaiement(const CreatePaiementRequest& request);
    QCoro::Task<PosPrintTicketResp> posDrawerPrintAddition(bool doPrint, const QString& deviceId,
                                                           bool openDrawer,
                                                           const PrintTicketOptions& options = {});
    // Reasons: "OUVERTURE_SESSION", "FERMETURE_SESSION" or a manual movement's type.
    QCoro::Task<PosOpenDrawerResp> openDrawer(const QString& deviceId, const QString& reason);

  private:
    std::shared_ptr<ApiClient> client_;
};

// The payment sessions that may be cancelled to free the lines of a "PAYMENT_LINES_LOCKED"
// refusal: its extra map says "annulation_possible": true and lists "payment_session_ids"; the
// string ids of that list, or none when any of this is missing or the list holds no string.
std::optional<QStringList> sessionsAnnulablesDuRefus(const ConflictException& refusal);

}  // namespace tavik
