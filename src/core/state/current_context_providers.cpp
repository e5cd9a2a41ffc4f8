#include "core/state/current_context_providers.h"

namespace tavik {

void listenRestoScopeChange(const Scope& scope, QObject* owner,
                            std::function<void(const std::optional<QString>& restoId)> onChange) {
    scope.listen(currentRestoIdProvider, owner,
                 [onChange = std::move(onChange)](const std::optional<std::optional<QString>>& previous,
                                                  const std::optional<QString>& next) {
                     if (previous && *previous != next) {
                         onChange(next);
                     }
                 });
}

}  // namespace tavik
