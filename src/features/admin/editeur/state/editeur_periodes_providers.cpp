/*
 * Caches the VAT periods and what hangs on them: the list, one period, its return, late documents
 * and regularisations. Two clients serve these reads, one for the periods and one for the
 * regularisations. No entry feeds another, so a write that changes a period must invalidate its
 * own entry, the list and the return as needed.
 */
#include "features/admin/editeur/state/editeur_periodes_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/data/editeur_regularisations_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurPeriodesApi>> editeurPeriodesApiProvider{
    "editeurPeriodesApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurPeriodesApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurPeriodeTvaListe, EditeurPeriodesFiltre> editeurPeriodesProvider{
    "editeurPeriodesProvider", AutoDispose,
    [](Ref& ref, const EditeurPeriodesFiltre&) -> QCoro::Task<EditeurPeriodeTvaListe> {
        // The key is left unnamed because the request takes no argument: whatever the filter
        // holds, the same list is asked for, and any narrowing has to happen on the result.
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

// Keyed by the same period id as the family above but cached apart: invalidating the period does
// not recompute its return.
const FutureProviderFamily<EditeurCa3, QString> editeurCa3Provider{
    "editeurCa3Provider", AutoDispose, [](Ref& ref, const QString& periodeId) -> QCoro::Task<EditeurCa3> {
        const QString id = periodeId;
        auto loading = ref.read(editeurPeriodesApiProvider)->ca3(id);
        co_return co_await loading;
    }};

const FutureProviderFamily<EditeurDocumentsTardifsListe, EditeurDocumentsTardifsCle>
    editeurDocumentsTardifsProvider{
        "editeurDocumentsTardifsProvider", AutoDispose,
        [](Ref& ref, const EditeurDocumentsTardifsCle&) -> QCoro::Task<EditeurDocumentsTardifsListe> {
            // As with the period list, the key does not reach the request.
            auto loading = ref.read(editeurPeriodesApiProvider)->documentsTardifs();
            co_return co_await loading;
        }};

const Provider<std::shared_ptr<EditeurRegularisationsApi>> editeurRegularisationsApiProvider{
    "editeurRegularisationsApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurRegularisationsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurRegularisationListe, EditeurRegularisationsCle>
    editeurRegularisationsProvider{
        "editeurRegularisationsProvider", AutoDispose,
        [](Ref& ref, const EditeurRegularisationsCle& cle) -> QCoro::Task<EditeurRegularisationListe> {
            // Only the catch-up period's id is copied from the key, as it is all the request needs
            // once the key reference can no longer be relied on.
            const QString id = cle.periodeRattrapageId;
            auto loading = ref.read(editeurRegularisationsApiProvider)->lister(id);
            co_return co_await loading;
        }};

}  // namespace tavik::editeur
