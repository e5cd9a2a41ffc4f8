#pragma once

#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

namespace tavik {

// The establishments of the signed-in user, recomputed when the current user changes. Without a
// current user, for the publisher's team and for the role `admin` the list is empty and nothing is
// asked. The other users' list comes from the server once the establishments API is wired in;
// until then it is empty too.
inline const FutureProvider<MesEtablissements> mesEtablissementsProvider{
    "mesEtablissementsProvider", [](Ref& ref) -> QCoro::Task<MesEtablissements> {
        ref.watch(currentUserProvider);
        co_return MesEtablissements{};
    }};

}  // namespace tavik
