#pragma once

#include "core/api/api_client.h"
#include "core/models/enums/regime_tva.h"
#include "core/models/parametres_fiscaux.h"
#include "core/models/resto_model.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavik {

// A restaurant and its online-ordering switch.
class RestoApi {
  public:
    explicit RestoApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<RestoModel> getById(const QString& restoId);
    // The reason is sent only when ordering is switched off (null otherwise).
    QCoro::Task<RestoModel> setOnlineOrdering(const QString& restoId, bool enabled,
                                              const std::optional<QString>& reason);

  private:
    std::shared_ptr<ApiClient> client_;
};

// A deposit VAT rate text that is not a number.
class InvalidRateText : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The restaurant's tax parameters: reading, and changing the VAT regime, the VAT chargeability
// and the deposit VAT rate.
class ParametresFiscauxApi {
  public:
    explicit ParametresFiscauxApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<ParametresFiscaux> getByResto(const QString& restoId);
    QCoro::Task<ParametresFiscaux> updateRegimeTva(const QString& restoId, RegimeTva regime);
    QCoro::Task<ParametresFiscaux> updateExigibiliteTva(const QString& restoId, ExigibiliteTva exigibilite);
    // `rateText` ("20", " 5.5 ") goes out as a JSON number; throws InvalidRateText, sending
    // nothing, when it is not one.
    QCoro::Task<ParametresFiscaux> updateTauxTvaParDefaut(const QString& restoId, const QString& rateText);

  private:
    QCoro::Task<ParametresFiscaux> patch(const QString& restoId, const Json& body);

    std::shared_ptr<ApiClient> client_;
};

// The rate text as a JSON number: an integer when it has no decimal part ("20" gives 20), a
// decimal otherwise ("5.5" gives 5.5); blanks around it are ignored.
Json rateTextAsNumber(const QString& rateText);

}  // namespace tavik
