#include "features/staff/groupe/state/groupe_providers.h"

#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/utils/business_day.h"
#include "features/staff/groupe/data/groupe_api.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::groupe {

namespace {
QDate jourCourant(Ref& ref) {
    return jourCommercialCourant(ref.read(clockProvider)->now());
}
}  // namespace

QDate jourCommercialCourant(const QDateTime& maintenant) {
    return jourReference(maintenant, ConventionJournee::commerciale6h);
}

const StateProvider<QDate> groupeDashboardJourProvider{"groupeDashboardJourProvider",
                                                       [](Ref& ref) { return jourCourant(ref); }};

const FutureProvider<GroupeDashboard> groupeDashboardProvider{
    "groupeDashboardProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<GroupeDashboard> {
        // Only to load again after a switch: the server answers for the user's group.
        (void)ref.watch(currentRestoIdProvider);
        const QDate jour = ref.watch(groupeDashboardJourProvider);
        const std::shared_ptr<GroupeApi> api = ref.read(groupeApiProvider);
        auto loading = api->getDashboard(jour);
        co_return co_await loading;
    }};

const FutureProvider<GroupeMembres> groupeMembresProvider{
    "groupeMembresProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<GroupeMembres> {
        (void)ref.watch(currentRestoIdProvider);
        const std::shared_ptr<GroupeApi> api = ref.read(groupeApiProvider);
        auto loading = api->getMembres();
        co_return co_await loading;
    }};

const FutureProvider<QList<GroupeEtablissementRef>> groupeEtablissementsProvider{
    "groupeEtablissementsProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<GroupeEtablissementRef>> {
        (void)ref.watch(currentRestoIdProvider);
        const std::shared_ptr<GroupeApi> api = ref.read(groupeApiProvider);
        auto loading = api->getDashboard(jourCourant(ref));
        const GroupeDashboard dashboard = co_await loading;
        QList<GroupeEtablissementRef> etablissements;
        etablissements.reserve(dashboard.etablissements.size());
        for (const GroupeDashboardEtablissement& e : dashboard.etablissements) {
            etablissements.append({e.restoId, e.nom});
        }
        trierEtablissementsParNom(etablissements);
        co_return etablissements;
    }};

const Provider<AsyncValue<std::optional<QString>>> monRoleGroupeProvider{
    "monRoleGroupeProvider", [](Ref& ref) {
        const AsyncValue<MesEtablissements> mes = ref.watch(mesEtablissementsProvider);
        std::optional<std::optional<QString>> role;
        if (const std::optional<MesEtablissements>& value = mes.valueOrNull()) {
            role = value->groupe ? value->groupe->monRoleGroupe : std::nullopt;
        }
        return mes.withValue<std::optional<QString>>(role);
    }};

}  // namespace tavik::groupe
