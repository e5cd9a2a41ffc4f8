#include "core/ws/ws_report.h"

#include "core/ws/ws_context_data.h"
#include "platform/async/logging.h"
#include "platform/async/unhandled_exception.h"

namespace tavik {

void reportWsError(const QString& message, const std::exception_ptr& error) noexcept {
    try {
        qCWarning(lcWs).noquote() << message << redactWsSecrets(describeException(error));
    } catch (...) {
    }
}

void reportWsFailure(const QString& message, const QString& detail) noexcept {
    try {
        if (detail.isEmpty()) {
            qCWarning(lcWs).noquote() << message;
        } else {
            qCWarning(lcWs).noquote() << message << redactWsSecrets(detail);
        }
    } catch (...) {
    }
}

}  // namespace tavik
