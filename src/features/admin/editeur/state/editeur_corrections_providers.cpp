/*
 * Caches two views of the corrections through one client, by period and by piece, with a single
 * request per entry. The two caches are independent, so a change that affects both a period and a
 * piece needs both entries invalidated.
 */
#include "features/admin/editeur/state/editeur_corrections_providers.h"

#include "core/api/api_providers.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"

namespace tavik::editeur {

const Provider<std::shared_ptr<EditeurCorrectionsApi>> editeurCorrectionsApiProvider{
    "editeurCorrectionsApiProvider",
    [](Ref& ref) { return std::make_shared<EditeurCorrectionsApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<EditeurCorrectionsPeriode, QString> editeurCorrectionsPeriodeProvider{
    "editeurCorrectionsPeriodeProvider", AutoDispose,
    [](Ref& ref, const QString& periodeId) -> QCoro::Task<EditeurCorrectionsPeriode> {
        const QString id = periodeId;
        auto loading = ref.read(editeurCorrectionsApiProvider)->correctionsPeriode(id);
        co_return co_await loading;
    }};

// The key is a purchase id, while the family above takes a period id; both are QString, so the
// compiler does not catch a swap.
const FutureProviderFamily<EditeurHistoriquePiece, QString> editeurHistoriqueCorrectionsProvider{
    "editeurHistoriqueCorrectionsProvider", AutoDispose,
    [](Ref& ref, const QString& achatId) -> QCoro::Task<EditeurHistoriquePiece> {
        const QString id = achatId;
        auto loading = ref.read(editeurCorrectionsApiProvider)->historique(id);
        co_return co_await loading;
    }};

}  // namespace tavik::editeur
