/*
 * Turns payment failures into a log line or into the texts a screen shows, with the same wording
 * for the unexpected ones in both.
 */
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/log_names.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

void journaliserEchecPaiement(const std::exception_ptr& error, const char* operation) {
    try {
        // Rethrowing is the only way to read the exception, so the pointer must not be null. The
        // std::exception handler comes first to keep what(); other types log the operation alone.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in" << operation << ":" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik)) << "Unhandled exception in" << operation;
    }
}

FailureText paiementFailure(QString titre, std::function<QString(const AppException&)> texte,
                            const QString& operation) {
    // The entry in titles replaces the caller's title for network failures only.
    return {.title = std::move(titre),
            .describe = std::move(texte),
            .network = QString::fromUtf16(kConnexionImpossible),
            .titles = {{FailureKind::network, u"Erreur réseau"_s}},
            .fault = unexpectedFailureMessage(),
            .faultLine = u"Unhandled exception in "_s + operation};
}

}  // namespace tavik::achats
