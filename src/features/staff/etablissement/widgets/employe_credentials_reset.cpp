#include "features/staff/etablissement/widgets/employe_credentials_reset.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "features/staff/etablissement/utils/employe_error_texts.h"
#include "features/staff/etablissement/widgets/temp_pin_or_mdp_sheet.h"
#include "shared/actions/run_action.h"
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
    const std::shared_ptr<EmployesTerminauxApi> api = scope.read(employesTerminauxApiProvider);
    auto request =
        attemptAction(context, isPin ? api->resetUserPin(userId) : api->resetUserPassword(userId),
                      {.title = u"Impossible"_s,
                       .describe = [](const AppException& e) { return employeErrorDescription(e); },
                       .faultLine = u"Unhandled exception in resetEmployeCredential"_s});
    const auto answered = co_await request;
    if (!answered || !guard) {
        co_return;
    }
    std::optional<QString> value = *answered;
    if (!value || value->isEmpty()) {
        Toast::error(guard, u"Réinitialisation impossible"_s);
        co_return;
    }
    auto shown = showTempPinOrMdpSheet(guard, isPin, *value);
    value.reset();
    co_await shown;
}

}  // namespace tavik::etablissement
