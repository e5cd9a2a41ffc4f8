#pragma once

// The current establishment's suppliers; empty without one (no request).

#include "core/state/current_context_providers.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"
#include "platform/state/state.h"

namespace tavik::achats {

inline const FutureProvider<QList<Fournisseur>> fournisseursByRestoProvider{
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
