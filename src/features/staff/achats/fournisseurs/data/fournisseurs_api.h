#pragma once

// The suppliers of an establishment.

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::achats {

// A supplier's fields as the form sends them: absent values leave their key out of the body.
struct FournisseurSaisie {
    QString nom{};
    std::optional<QString> siret{};
    std::optional<QString> iban{};
    std::optional<QString> bic{};
    std::optional<QString> description{};
    std::optional<QString> telephone{};
    std::optional<QString> email{};
    std::optional<QString> tvaIntraCommunautaire{};
    std::optional<QString> rcs{};
    std::optional<QString> adresse{};
};

class FournisseursApi {
  public:
    explicit FournisseursApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<Fournisseur> getById(QString fournisseurId);
    // The first 100 suppliers of the establishment, in the server's order.
    QCoro::Task<QList<Fournisseur>> listByResto(QString restoId);
    // The same, each with its two counters.
    QCoro::Task<QList<Fournisseur>> listByRestoWithStats(QString restoId);
    // A new supplier is always active. The answer's body is ignored.
    QCoro::Task<> create(FournisseurSaisie saisie, QString restoId);
    QCoro::Task<> update(QString fournisseurId, FournisseurSaisie saisie, QString restoId, bool actif);

    // "nom", "id_resto", "actif", then the present keys in the server's order; never a null.
    static Json buildBody(const FournisseurSaisie& saisie, const QString& restoId, bool actif);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<FournisseursApi>> fournisseursApiProvider;

}  // namespace tavik::achats
