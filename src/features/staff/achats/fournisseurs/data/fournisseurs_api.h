#pragma once

// The suppliers of an establishment.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::achats {

class FournisseursApi {
  public:
    explicit FournisseursApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<Fournisseur> getById(QString fournisseurId);
    // The first 100 suppliers of the establishment, in the server's order.
    QCoro::Task<QList<Fournisseur>> listByResto(QString restoId);
    // The same, each with its two counters.
    QCoro::Task<QList<Fournisseur>> listByRestoWithStats(QString restoId);
    // `fields`: the supplier's keys as the form writes them, the name first. A new supplier is
    // always active. The answer's body is ignored.
    QCoro::Task<> create(Json fields, QString restoId);
    QCoro::Task<> update(QString fournisseurId, Json fields, QString restoId, bool actif);

    // "nom", "id_resto", "actif", then the other fields in their order.
    static Json buildBody(const Json& fields, const QString& restoId, bool actif);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider;

}  // namespace tavik::achats
