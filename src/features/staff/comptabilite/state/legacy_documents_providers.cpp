#include "features/staff/comptabilite/state/legacy_documents_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/comptabilite/data/legacy_documents_api.h"

#include <QHash>

namespace tavik::comptabilite {

size_t qHash(const LegacyDocumentsListKey& key, size_t seed) {
    return qHashMulti(seed, key.q.has_value(), key.q.value_or(QString()), key.restoId);
}

const Provider<std::shared_ptr<LegacyDocumentsApi>> legacyDocumentsApiProvider{
    "legacyDocumentsApiProvider",
    [](Ref& ref) { return std::make_shared<LegacyDocumentsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<LegacyDocumentList, LegacyDocumentsListKey> legacyDocumentsListProvider{
    "legacyDocumentsListProvider", AutoDispose,
    [](Ref& ref, const LegacyDocumentsListKey& key) -> QCoro::Task<LegacyDocumentList> {
        const LegacyDocumentsListKey question = key;
        const std::shared_ptr<LegacyDocumentsApi> api = ref.watch(legacyDocumentsApiProvider);
        auto loading = api->list(question.restoId, question.q);
        co_return co_await loading;
    }};

const FutureProviderFamily<LegacyDocumentStats, QString> legacyDocumentsStatsProvider{
    "legacyDocumentsStatsProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<LegacyDocumentStats> {
        const QString id = restoId;
        const std::shared_ptr<LegacyDocumentsApi> api = ref.watch(legacyDocumentsApiProvider);
        auto loading = api->stats(id);
        co_return co_await loading;
    }};

}  // namespace tavik::comptabilite
