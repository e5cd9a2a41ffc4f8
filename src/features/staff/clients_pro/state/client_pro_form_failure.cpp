/*
 * Turns the exception of a failed form submission into messages the form can show, and gives form
 * states their text and hash. A failure fills either the messages by field or the single global
 * message, never both. The text and the hash walk the field messages in their stored order, so
 * that order shows in both.
 */
#include "features/staff/clients_pro/state/client_pro_form_failure.h"

#include "core/api/app_exception.h"
#include "core/api/validation_errors.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

#include <QHash>
#include <QStringList>

namespace tavik::clients_pro {

using namespace Qt::StringLiterals;

QString clientProFormStateText(const QString& name, bool isSubmitting,
                               const ClientProFieldErrors& fieldErrors,
                               const std::optional<QString>& globalError) {
    QStringList entries;
    // Two messages, siret: A and email: B, come out as {siret: A, email: B}; with none the braces
    // stay empty.
    for (const auto& [key, message] : fieldErrors) {
        entries << key + u": "_s + message;
    }
    return name + u"(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) + u", fieldErrors: {"_s +
           entries.join(u", "_s) + u"}, globalError: "_s + globalError.value_or(u"null"_s) + u")"_s;
}

size_t clientProFormStateHash(size_t seed, bool isSubmitting, const ClientProFieldErrors& fieldErrors,
                              const std::optional<QString>& globalError) {
    // No global error hashes like an empty one. Two states that differ only in this share a hash,
    // which is allowed: equality still has to tell them apart.
    seed = qHashMulti(seed, isSubmitting, globalError.value_or(QString()));
    for (const auto& [key, message] : fieldErrors) {
        // Each result seeds the next round, so the position of a message counts as well as its
        // content.
        seed = qHashMulti(seed, key, message);
    }
    return seed;
}

ClientProFormFailure clientProFormFailure(const std::exception_ptr& error, const QString& submitName) {
    ClientProFormFailure failure;
    try {
        // Rethrowing lets the handlers below sort the error by type. The pointer must hold an
        // exception: a null one is undefined behaviour.
        std::rethrow_exception(error);
    } catch (const ValidationException& e) {
        failure.fieldErrors = orderedValidationErrors(e);
    } catch (const ForbiddenException&) {
        failure.globalError = u"Action non autorisée"_s;
    } catch (const NetworkException&) {
        failure.globalError = u"Erreur de connexion, réessayez"_s;
    } catch (const AppException& e) {
        // The first matching handler wins, so this general kind has to stay below the specific
        // ones, or their fixed texts would never be used.
        failure.globalError = e.message();
    } catch (...) {
        ErrorReporter::log(u"Unhandled exception in "_s + submitName, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace tavik::clients_pro
