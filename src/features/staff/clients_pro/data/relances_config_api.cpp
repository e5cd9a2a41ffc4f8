/*
 * Reads and changes an establishment's reminder settings through one endpoint, with GET to read
 * and PUT to change. upsertConfig passes its change through relancesConfigChangeBody, which keeps
 * the difference between a value not given and one given as false, zero or empty. Both calls read
 * the answer as a RelancesConfig.
 */
#include "features/staff/clients_pro/data/relances_config_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

namespace tavik::clients_pro {

namespace {

// A missing key is how the body says "not changed", so an absent value is skipped rather than
// written as null.
template <typename T>
void setConfigValueWhenGiven(Json& body, std::string_view key, const std::optional<T>& value) {
    // This tests presence, not the value: an optional holding false, 0 or an empty text still
    // enters the block.
    if (value) {
        body.set(key, Json(*value));
    }
}

}  // namespace

// Keys and fields are paired by hand and several share a type, so a swapped pair would still
// compile. With just relancesActives = false and delaiRelanceAmiableJours = 0, the body is
// {"relances_actives": false, "delai_relance_amiable_jours": 0}; with nothing given it is an empty
// object, which upsertConfig still sends.
Json relancesConfigChangeBody(const RelancesConfigChange& c) {
    Json body = Json::object();
    setConfigValueWhenGiven(body, "relances_actives", c.relancesActives);
    setConfigValueWhenGiven(body, "delai_relance_amiable_jours", c.delaiRelanceAmiableJours);
    setConfigValueWhenGiven(body, "delai_relance_ferme_jours", c.delaiRelanceFermeJours);
    setConfigValueWhenGiven(body, "delai_mise_en_demeure_jours", c.delaiMiseEnDemeureJours);
    setConfigValueWhenGiven(body, "amiable_active", c.amiableActive);
    setConfigValueWhenGiven(body, "ferme_active", c.fermeActive);
    setConfigValueWhenGiven(body, "mise_en_demeure_active", c.miseEnDemeureActive);
    setConfigValueWhenGiven(body, "template_amiable_objet", c.templateAmiableObjet);
    setConfigValueWhenGiven(body, "template_amiable_corps", c.templateAmiableCorps);
    setConfigValueWhenGiven(body, "template_ferme_objet", c.templateFermeObjet);
    setConfigValueWhenGiven(body, "template_ferme_corps", c.templateFermeCorps);
    setConfigValueWhenGiven(body, "template_mise_en_demeure_objet", c.templateMiseEnDemeureObjet);
    setConfigValueWhenGiven(body, "template_mise_en_demeure_corps", c.templateMiseEnDemeureCorps);
    return body;
}

QCoro::Task<RelancesConfig> RelancesConfigApi::getConfig(QString restoId) {
    auto request = client_->get(Endpoints::relancesConfigForResto(restoId));
    const ApiResponse answer = co_await request;
    co_return answers::record<RelancesConfig>(answer);
}

QCoro::Task<RelancesConfig> RelancesConfigApi::upsertConfig(QString restoId, RelancesConfigChange change) {
    auto request = client_->put(Endpoints::relancesConfigForResto(restoId),
                                RequestBody(relancesConfigChangeBody(change)));
    const ApiResponse answer = co_await request;
    co_return answers::record<RelancesConfig>(answer);
}

const Provider<std::shared_ptr<RelancesConfigApi>> relancesConfigApiProvider{
    "relancesConfigApiProvider",
    [](Ref& ref) { return std::make_shared<RelancesConfigApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::clients_pro
