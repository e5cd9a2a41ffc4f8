/*
 * Joins both ids into one text, such as "u1|r2", so that a change of either half alters the
 * watched value.
 */
#include "core/ws/live/ws_live_scope.h"

namespace tavik {

const Provider<QString> wsLiveScopeProvider{
    "wsLiveScopeProvider", [](Ref& ref) -> QString {
        const std::optional<UserModel> user = ref.watch(currentUserProvider);
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        return (user ? user->id : QString()) + u'|' + restoId.value_or(QString());
    }};

}  // namespace tavik
