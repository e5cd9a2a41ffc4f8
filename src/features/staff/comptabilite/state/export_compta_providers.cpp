#include "features/staff/comptabilite/state/export_compta_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/comptabilite/data/export_compta_api.h"

#include <QHash>

namespace tavik::comptabilite {

size_t qHash(const FecSummaryCle& cle, size_t seed) {
    return qHashMulti(seed, cle.dateDebut, cle.dateFin, cle.restoId);
}

size_t qHash(const FecSummaryExerciceCle& cle, size_t seed) {
    return qHashMulti(seed, cle.idExercice, cle.restoId);
}

const Provider<std::shared_ptr<ExportComptaApi>> exportComptaApiProvider{
    "exportComptaApiProvider",
    [](Ref& ref) { return std::make_shared<ExportComptaApi>(ref.watch(apiClientProvider)); }};

const Provider<std::shared_ptr<PackComptableApi>> packComptableApiProvider{
    "packComptableApiProvider",
    [](Ref& ref) { return std::make_shared<PackComptableApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<QList<FecExercice>, QString> fecExercicesProvider{
    "fecExercicesProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<FecExercice>> {
        const QString id = restoId;
        const std::shared_ptr<ExportComptaApi> api = ref.watch(exportComptaApiProvider);
        auto loading = api->fecExercices(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<FecSummary, FecSummaryCle> fecSummaryProvider{
    "fecSummaryProvider", AutoDispose, [](Ref& ref, const FecSummaryCle& cle) -> QCoro::Task<FecSummary> {
        const FecSummaryCle question = cle;
        const std::shared_ptr<ExportComptaApi> api = ref.watch(exportComptaApiProvider);
        auto loading = api->fecSummary(question.dateDebut, question.dateFin, question.restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<FecSummary, FecSummaryExerciceCle> fecSummaryExerciceProvider{
    "fecSummaryExerciceProvider", AutoDispose,
    [](Ref& ref, const FecSummaryExerciceCle& cle) -> QCoro::Task<FecSummary> {
        const FecSummaryExerciceCle question = cle;
        const std::shared_ptr<ExportComptaApi> api = ref.watch(exportComptaApiProvider);
        auto loading = api->fecSummaryExercice(question.idExercice, question.restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::comptabilite
