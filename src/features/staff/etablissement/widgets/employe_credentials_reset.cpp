#include "features/staff/etablissement/widgets/employe_credentials_reset.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "features/staff/etablissement/utils/employe_error_texts.h"
#include "features/staff/etablissement/widgets/temp_pin_or_mdp_sheet.h"
#include "shared/components/confirmer_reset_pin_mdp_sheet.h"
#include "shared/components/toast/toast.h"

#include <QPointer>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QCoro::Task<> resetEmployeCredential(QWidget* context, Scope scope, QString userId, ResetKind kind) {
    QPointer<QWidget> guard(context);
    const bool isPin = kind == ResetKind::pin;
    auto confirm = showConfirmerResetPinMdpSheet(context, isPin ? u"code PIN"_s : u"mot de passe"_s);
    const std::optional<bool> confirmed = co_await confirm;
    if (confirmed != true || !guard) {
        co_return;
    }
    std::optional<QString> value;
    try {
        const std::shared_ptr<EmployesTerminauxApi> api = scope.read(employesTerminauxApiProvider);
        auto request = isPin ? api->resetUserPin(userId) : api->resetUserPassword(userId);
        value = co_await request;
    } catch (const AppException& e) {
        if (guard) {
            Toast::error(guard, u"Impossible"_s, employeErrorDescription(e));
        }
        co_return;
    } catch (const std::exception&) {
        ErrorReporter::log(u"Unhandled exception in resetEmployeCredential"_s, log_names::kTavik,
                           std::current_exception());
        if (guard) {
            Toast::error(guard, u"Erreur"_s, u"Une erreur est survenue, réessayez."_s);
        }
        co_return;
    }
    if (!guard) {
        co_return;
    }
    if (!value || value->isEmpty()) {
        Toast::error(guard, u"Réinitialisation impossible"_s);
        co_return;
    }
    auto shown = showTempPinOrMdpSheet(guard, isPin, *value);
    value.reset();
    co_await shown;
}

}  // namespace tavik::etablissement
