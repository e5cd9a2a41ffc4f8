#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "shared/components/toast/toast.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

void journaliserEchecPaiement(const std::exception_ptr& error, const char* operation) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(log_names::category(log_names::kTavik))
            << "Unhandled exception in" << operation << ":" << e.what();
    } catch (...) {
        qCWarning(log_names::category(log_names::kTavik)) << "Unhandled exception in" << operation;
    }
}

void reportPaiementFailure(const QWidget* context, const std::exception_ptr& error, const QString& titre,
                           const std::function<QString(const AppException&)>& texte, const char* operation) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException&) {
        Toast::error(context, u"Erreur réseau"_s, QString::fromUtf16(kConnexionImpossible));
    } catch (const AppException& e) {
        Toast::error(context, titre, texte(e));
    } catch (...) {
        journaliserEchecPaiement(error, operation);
        Toast::error(context, u"Erreur"_s, QString::fromUtf16(kErreurInattendue));
    }
}

}  // namespace tavik::achats
