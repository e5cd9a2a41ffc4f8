/*
 * Classifies a captured exception by rethrowing it and letting the first matching handler answer.
 * One function gives the text to show, the other the server's code, so that a caller can act on
 * the same error it reports.
 */
#include "features/admin/state/admin_action_message.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik::admin {

using namespace Qt::StringLiterals;

QString adminActionMessage(const std::exception_ptr& error, std::span<const AdminCodeMessage> codes,
                           const QString& operation) {
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined. The specific
        // handlers stand before the AppException one because C++ takes the first that matches.
        std::rethrow_exception(error);
    } catch (const UnauthorizedException&) {
        return u"Session expirée, reconnecte-toi."_s;
    } catch (const NetworkException&) {
        return u"Erreur de connexion, réessayez."_s;
    } catch (const AppException& e) {
        const QString code = e.code().value_or(QString());
        for (const AdminCodeMessage& known : codes) {
            // An error without a code skips the table and gets the generic text.
            if (!code.isEmpty() && code == QLatin1StringView(known.code)) {
                return QString::fromUtf8(known.message);
            }
        }
        return unexpectedFailureMessage();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in "_s + operation, log_names::kTavik, error);
        return unexpectedFailureMessage();
    }
}

std::optional<QString> adminErrorCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        // Can be none here too, when the exception has no code.
        return e.code();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace tavik::admin
