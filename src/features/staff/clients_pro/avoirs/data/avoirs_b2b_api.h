#pragma once

// The server's credit notes on sales invoices ("/avoirs-b2b/"): an invoice's credit notes, a new
// draft by free amount or by chosen lines, the issue of a draft and its abandonment. Failures reach
// the caller as the ApiClient raised them.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/avoirs/models/avoir_b2b.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

// The amount travels as decimal text with two decimals and a point.
Json avoirMontantLibreBody(const QString& factureId, double montantTtc, const QString& motif);
Json avoirSelectionBody(const QString& factureId, const QList<int>& indices, const QString& motif);

class AvoirsB2BApi {
  public:
    explicit AvoirsB2BApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<QList<AvoirB2B>> listerParFacture(QString factureId);
    QCoro::Task<AvoirB2B> creerMontantLibre(QString factureId, QString motif, double montantTtc);
    QCoro::Task<AvoirB2B> creerParSelection(QString factureId, QList<int> indices, QString motif);
    QCoro::Task<AvoirB2B> emettre(QString avoirId);
    QCoro::Task<> abandonnerBrouillon(QString avoirId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<AvoirsB2BApi>> avoirsB2BApiProvider;

}  // namespace tavik::clients_pro
