/*
 * Reads and patches a restaurant and its tax parameters, parsing the model from the server's
 * answer after a change as well as after a read, so callers get the state the server returned. The
 * three tax updates are plain functions that build a one-key body and hand it to the private patch
 * coroutine, which sends it. Their arguments are therefore converted before any request exists.
 */
#include "core/api/services/resto_api.h"

#include "core/api/endpoints.h"
#include "core/utils/json_reader.h"

namespace tavik {

QCoro::Task<RestoModel> RestoApi::getById(const QString& restoId) {
    const QString path = Endpoints::restoById(restoId);
    const ApiResponse answer = co_await client_->get(path);
    co_return RestoModel::fromJson(answer.data);
}

QCoro::Task<RestoModel> RestoApi::setOnlineOrdering(const QString& restoId, bool enabled,
                                                    const std::optional<QString>& reason) {
    const QString path = Endpoints::restoOnlineOrdering(restoId);
    // The reason key is in the body either way: with enabled true, a given reason is dropped and
    // null goes out in its place.
    const Json body = Json::object({{"online_ordering_enabled", enabled},
                                    {"online_ordering_disabled_reason", enabled ? Json() : Json(reason)}});
    const ApiResponse answer = co_await client_->patch(path, body);
    co_return RestoModel::fromJson(answer.data);
}

Json rateTextAsNumber(const QString& rateText) {
    const std::string text = rateText.trimmed().toStdString();
    // The integer reading comes first so that "20" leaves as 20; " 5.5 " is trimmed, fails as an
    // integer and is taken as the decimal 5.5.
    if (const std::optional<qint64> whole = json::parseInteger(text)) {
        return Json(*whole);
    }
    if (const std::optional<double> decimal = json::parseDecimal(text)) {
        return Json(*decimal);
    }
    throw InvalidRateText("taux de TVA illisible : " + rateText.toStdString());
}

QCoro::Task<ParametresFiscaux> ParametresFiscauxApi::getByResto(const QString& restoId) {
    const QString path = Endpoints::parametresFiscauxByResto(restoId);
    const ApiResponse answer = co_await client_->get(path);
    co_return ParametresFiscaux::fromJson(answer.data);
}

QCoro::Task<ParametresFiscaux> ParametresFiscauxApi::patch(const QString& restoId, const Json& body) {
    const QString path = Endpoints::parametresFiscauxByResto(restoId);
    // The update methods pass a temporary body that is gone once they return, so the coroutine
    // keeps its own copy across the await.
    const Json sent = body;
    const ApiResponse answer = co_await client_->patch(path, sent);
    co_return ParametresFiscaux::fromJson(answer.data);
}

QCoro::Task<ParametresFiscaux> ParametresFiscauxApi::updateRegimeTva(const QString& restoId,
                                                                     RegimeTva regime) {
    return patch(restoId, Json::object({{"regime_tva", wireCode(regime)}}));
}

QCoro::Task<ParametresFiscaux> ParametresFiscauxApi::updateExigibiliteTva(const QString& restoId,
                                                                          ExigibiliteTva exigibilite) {
    return patch(restoId, Json::object({{"exigibilite_tva", wireCode(exigibilite)}}));
}

QCoro::Task<ParametresFiscaux> ParametresFiscauxApi::updateTauxTvaParDefaut(const QString& restoId,
                                                                            const QString& rateText) {
    // Not a coroutine: an unreadable rate throws here, before anything is sent.
    return patch(restoId, Json::object({{"taux_tva_par_defaut", rateTextAsNumber(rateText)}}));
}

}  // namespace tavik
