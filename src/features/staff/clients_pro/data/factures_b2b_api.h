#pragma once

// The server's sales invoices ("/factures-b2b/"): an account's invoices, an invoice's payments,
// recording a payment received outside the app, the online payment link and the e-mail resend.
// Failures reach the caller as the ApiClient raised them.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/models/facture_b2b.h"
#include "features/staff/clients_pro/models/paiement_facture_b2b.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

// The body of a payment recorded by hand: the amount with two decimals and a point, the payment's
// calendar day, the reference and notes trimmed and left out when empty.
Json marquerPayeBody(MoyenPaiementB2BRecu moyen, double montant, const QDateTime& datePaiement,
                     const QString& reference, const QString& notes);

class FacturesB2BApi {
  public:
    explicit FacturesB2BApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<QList<FactureB2B>> listByResto(QString restoId, QString clientProId);
    QCoro::Task<FactureAvecPaiements> listPaiements(QString factureId);
    QCoro::Task<PaiementFactureB2B> marquerPaye(QString factureId, MoyenPaiementB2BRecu moyen, double montant,
                                                QDateTime datePaiement, QString reference, QString notes);
    // The new link, or none when the answer carries none.
    QCoro::Task<std::optional<QString>> regeneratePaymentLink(QString factureId);
    // Whether the server says the e-mail left; false when it says nothing.
    QCoro::Task<bool> resendEmail(QString factureId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FacturesB2BApi>> facturesB2BApiProvider;

}  // namespace tavik::clients_pro
