#include "features/admin/editeur/state/editeur_periodes_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurPeriodesApi>> editeurPeriodesApiProvider{
    "editeurPeriodesApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurPeriodesApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurPeriodeTvaListe, EditeurPeriodesFiltre> editeurPeriodesProvider{
    "editeurPeriodesProvider", AutoDispose,
    [](Ref& ref, const EditeurPeriodesFiltre&) -> QCoro::Task<EditeurPeriodeTvaListe> {
        auto loading = ref.read(editeurPeriodesApiProvider)->lister();
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurPeriodeTva, QString> editeurPeriodeProvider{
    "editeurPeriodeProvider", AutoDispose,
    [](Ref& ref, const QString& periodeId) -> QCoro::Task<EditeurPeriodeTva> {
        const QString id = periodeId;
        auto loading = ref.read(editeurPeriodesApiProvider)->lire(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurCa3, QString> editeurCa3Provider{
    "editeurCa3Provider", AutoDispose, [](Ref& ref, const QString& periodeId) -> QCoro::Task<EditeurCa3> {
        const QString id = periodeId;
        auto loading = ref.read(editeurPeriodesApiProvider)->ca3(id);
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
