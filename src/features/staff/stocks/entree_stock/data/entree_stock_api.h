#pragma once

// The goods-receipt requests: the draft reception of an e-invoice and its validation, what remains
// to receive on a purchase order and the entry against it, and the creation of a draft from a
// received e-invoice. Failures (AppException kinds, reading errors) reach the caller unchanged.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/bc/models/bon_commande_statut.h"
#include "features/staff/stocks/entree_stock/models/reception_brouillon.h"
#include "features/staff/stocks/entree_stock/models/reception_preview.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik::stocks {

// The answer of an entry against a purchase order.
struct EntreeStockBcResultat {
    achats::BonCommandeStatut bonCommandeStatut = achats::BonCommandeStatut::recuePartiellement;
    qint64 nbMouvements = 0;
    bool rejouee = false;  // the server had already recorded this key
    bool operator==(const EntreeStockBcResultat&) const = default;

    // An unknown or missing status reads as partly received.
    static EntreeStockBcResultat fromJson(JsonView json);
};

class EntreeStockApi {
  public:
    explicit EntreeStockApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<ReceptionBrouillon> getReception(QString receptionId);
    QCoro::Task<ReceptionPreview> receptionPreview(QString bonCommandeId);
    QCoro::Task<> validerEntree(QString receptionId, Json payload);
    QCoro::Task<EntreeStockBcResultat> entreesStock(QString bonCommandeId, Json payload);
    // The new draft reception's id.
    QCoro::Task<QString> createReceptionFromEInvoice(QString einvoiceId, std::optional<QString> bonCommandeId,
                                                     std::optional<QString> fournisseurId);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<EntreeStockApi>> entreeStockApiProvider;

}  // namespace tavik::stocks
