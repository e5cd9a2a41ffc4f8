#include "features/staff/comptabilite/state/balance_grand_livre_providers.h"

#include "core/api/api_providers.h"
#include "features/staff/comptabilite/data/balance_grand_livre_api.h"

#include <QHash>

namespace tavik::comptabilite {

size_t qHash(const BalanceComptableCle& cle, size_t seed) {
    return qHashMulti(seed, cle.dateDebut, cle.dateFin, cle.restoId);
}

size_t qHash(const GrandLivreCle& cle, size_t seed) {
    return qHashMulti(seed, cle.compteNum, cle.dateDebut, cle.dateFin, cle.offset, cle.restoId, cle.tiers);
}

const StateProvider<std::optional<PeriodeEtats>> periodeEtatsChoisieProvider{
    "periodeEtatsChoisieProvider", [](Ref&) { return std::optional<PeriodeEtats>(); }};

const Provider<std::shared_ptr<BalanceGrandLivreApi>> balanceGrandLivreApiProvider{
    "balanceGrandLivreApiProvider",
    [](Ref& ref) { return std::make_shared<BalanceGrandLivreApi>(ref.watch(apiClientProvider)); }};

const FutureProviderFamily<BalanceComptable, BalanceComptableCle> balanceComptableProvider{
    "balanceComptableProvider", AutoDispose,
    [](Ref& ref, const BalanceComptableCle& cle) -> QCoro::Task<BalanceComptable> {
        const BalanceComptableCle question = cle;
        const std::shared_ptr<BalanceGrandLivreApi> api = ref.read(balanceGrandLivreApiProvider);
        auto loading = api->balance(question.dateDebut, question.dateFin, question.restoId);
        co_return co_await loading;
    }};

const FutureProviderFamily<GrandLivre, GrandLivreCle> grandLivreProvider{
    "grandLivreProvider", AutoDispose, [](Ref& ref, const GrandLivreCle& cle) -> QCoro::Task<GrandLivre> {
        const GrandLivreCle question = cle;
        const std::shared_ptr<BalanceGrandLivreApi> api = ref.read(balanceGrandLivreApiProvider);
        auto loading = api->grandLivre(
            question.compteNum, question.dateDebut, question.dateFin, question.offset, question.restoId,
            question.tiers.isEmpty() ? std::nullopt : std::optional(question.tiers));
        co_return co_await loading;
    }};

const FutureProviderFamily<QList<ComptabilisationEnSuspens>, BalanceComptableCle>
    comptabilisationsEnSuspensProvider{
        "comptabilisationsEnSuspensProvider", AutoDispose,
        [](Ref& ref, const BalanceComptableCle& cle) -> QCoro::Task<QList<ComptabilisationEnSuspens>> {
            const BalanceComptableCle question = cle;
            const std::shared_ptr<BalanceGrandLivreApi> api = ref.read(balanceGrandLivreApiProvider);
            auto loading =
                api->comptabilisationsEnSuspens(question.dateDebut, question.dateFin, question.restoId);
            co_return co_await loading;
        }};

}  // namespace tavik::comptabilite
