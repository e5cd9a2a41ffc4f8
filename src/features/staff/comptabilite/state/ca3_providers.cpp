#include "features/staff/comptabilite/state/ca3_providers.h"

#include "core/api/api_providers.h"
#include "core/api/services/resto_api.h"
#include "core/api/services/service_providers.h"
#include "features/staff/comptabilite/data/ca3_api.h"

#include <QHash>

namespace tavik::comptabilite {

size_t qHash(const Ca3PreviewCle& cle, size_t seed) {
    return qHashMulti(seed, cle.periode, cle.restoId);
}

const Provider<std::shared_ptr<Ca3Api>> ca3ApiProvider{
    "ca3ApiProvider", [](Ref& ref) { return std::make_shared<Ca3Api>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<Ca3Preview, Ca3PreviewCle> ca3PreviewProvider{
    "ca3PreviewProvider", AutoDispose, [](Ref& ref, const Ca3PreviewCle& cle) -> QCoro::Task<Ca3Preview> {
        const Ca3PreviewCle question = cle;
        const std::shared_ptr<Ca3Api> api = ref.watch(ca3ApiProvider);
        auto loading = api->preview(question.periode, question.restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<ParametresFiscaux, QString> ca3ParametresFiscauxProvider{
    "ca3ParametresFiscauxProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<ParametresFiscaux> {
        const QString id = restoId;
        const std::shared_ptr<ParametresFiscauxApi> api = ref.watch(parametresFiscauxApiProvider);
        auto loading = api->getByResto(id);
        co_return co_await loading;
    }};

}  // namespace tavik::comptabilite
