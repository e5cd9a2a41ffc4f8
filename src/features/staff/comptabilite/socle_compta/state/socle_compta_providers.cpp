#include "features/staff/comptabilite/socle_compta/state/socle_compta_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/comptabilite/socle_compta/data/socle_compta_api.h"

#include <QHash>

namespace tavik::comptabilite {

size_t qHash(const EcrituresJournalCle& cle, size_t seed) {
    return qHashMulti(seed, cle.restoId, cle.journalId, cle.dateDebut, cle.dateFin, cle.q.value_or(QString()),
                      cle.q.has_value(), cle.inclureBrouillons, cle.offset, cle.limit);
}

const Provider<std::shared_ptr<SocleComptaApi>> socleComptaApiProvider{
    "socleComptaApiProvider",
    [](Ref& ref) { return std::make_shared<SocleComptaApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<QList<ExerciceComptable>, QString> exercicesComptablesProvider{
    "exercicesComptablesProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<ExerciceComptable>> {
        const QString id = restoId;
        const std::shared_ptr<SocleComptaApi> api = ref.read(socleComptaApiProvider);
        auto loading = api->listerExercices(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<JournalComptable>, QString> journauxComptablesProvider{
    "journauxComptablesProvider", AutoDispose,
    [](Ref& ref, const QString& restoId) -> QCoro::Task<QList<JournalComptable>> {
        const QString id = restoId;
        const std::shared_ptr<SocleComptaApi> api = ref.read(socleComptaApiProvider);
        auto loading = api->listerJournaux(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<JournalEcrituresPage, EcrituresJournalCle> ecrituresJournalProvider{
    "ecrituresJournalProvider", AutoDispose,
    [](Ref& ref, const EcrituresJournalCle& cle) -> QCoro::Task<JournalEcrituresPage> {
        const EcrituresQuery query{
            .restoId = cle.restoId,
            .journalId = cle.journalId,
            .dateDebut = cle.dateDebut,
            .dateFin = cle.dateFin,
            .q = cle.q,
            .inclureBrouillons = cle.inclureBrouillons,
            .offset = cle.offset,
            .limit = cle.limit,
        };
        const std::shared_ptr<SocleComptaApi> api = ref.read(socleComptaApiProvider);
        auto loading = api->listerEcritures(query);
        co_return co_await loading;
    }};

const FutureProvider<QList<PlanComptableEntree>> planComptableProvider{
    "planComptableProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<PlanComptableEntree>> {
        const std::shared_ptr<SocleComptaApi> api = ref.read(socleComptaApiProvider);
        auto racinesLoading = api->listerComptesRacines();
        const QList<CompteComptableRacine> racines = co_await racinesLoading;
        auto detailsLoading = api->listerComptesDetailles();
        const QList<LigneCompteComptable> details = co_await detailsLoading;
        co_return fusionnerPlanComptable(racines, details);
    }};

}  // namespace tavik::comptabilite
