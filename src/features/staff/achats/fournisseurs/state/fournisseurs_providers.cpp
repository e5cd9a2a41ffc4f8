#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"

namespace tavik::achats {

const FutureProvider<QList<Fournisseur>> fournisseursByRestoProvider{
    "fournisseursByRestoProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<Fournisseur>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        if (!restoId || restoId->isEmpty()) {
            co_return QList<Fournisseur>();
        }
        const std::shared_ptr<FournisseursApi> api = ref.read(fournisseursApiProvider);
        QCoro::Task<QList<Fournisseur>> loading = api->listByResto(*restoId);
        co_return co_await loading;
    }};

}  // namespace tavik::achats
