#pragma once

// The automatic reminder settings of an establishment ("/relances-clients/config/"). A change
// sends only the values it is given; the server keeps the others and answers the whole settings.

#include "core/api/api_providers.h"
#include "features/staff/clients_pro/models/relances_config.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::clients_pro {

// The values of one change; only those given are sent. Templates travel as given (an empty text
// stays an empty text).
struct RelancesConfigChange {
    std::optional<bool> relancesActives;
    std::optional<qint64> delaiRelanceAmiableJours;
    std::optional<qint64> delaiRelanceFermeJours;
    std::optional<qint64> delaiMiseEnDemeureJours;
    std::optional<bool> amiableActive;
    std::optional<bool> fermeActive;
    std::optional<bool> miseEnDemeureActive;
    std::optional<QString> templateAmiableObjet;
    std::optional<QString> templateAmiableCorps;
    std::optional<QString> templateFermeObjet;
    std::optional<QString> templateFermeCorps;
    std::optional<QString> templateMiseEnDemeureObjet;
    std::optional<QString> templateMiseEnDemeureCorps;
};

Json relancesConfigChangeBody(const RelancesConfigChange& change);

class RelancesConfigApi {
  public:
    explicit RelancesConfigApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<RelancesConfig> getConfig(QString restoId);
    QCoro::Task<RelancesConfig> upsertConfig(QString restoId, RelancesConfigChange change);

  private:
    std::shared_ptr<ApiClient> client_;
};

extern const Provider<std::shared_ptr<RelancesConfigApi>> relancesConfigApiProvider;

}  // namespace tavik::clients_pro
