#include "features/staff/qr_codes/state/create_qr_code_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QString CreateQrCodeFormState::toString() const {
    return formStateText(u"CreateQrCodeFormState"_s, *this);
}

namespace {

// The French message of a refused request.
QString messageFor(const AppException& e) {
    switch (e.kind()) {
        case AppErrorKind::validation:
            return u"Vérifiez les champs"_s;
        case AppErrorKind::forbidden:
            return u"Action non autorisée"_s;
        case AppErrorKind::network:
            return u"Erreur de connexion, réessayez"_s;
        default:
            return e.message();
    }
}

FormFailure<FormFieldErrors> qrCodeFailure(const std::exception_ptr& error) {
    FormFailure<FormFieldErrors> failure;
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        failure.globalError = messageFor(e);
    } catch (...) {
        ErrorReporter::log(u"Unhandled in CreateQrCodeFormNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure.globalError = u"Une erreur est survenue, réessayez"_s;
    }
    return failure;
}

}  // namespace

QCoro::Task<bool> CreateQrCodeFormNotifier::submit(qint64 count, QString labelPrefix,
                                                   std::optional<qint64> labelStart) {
    auto keep = retain();
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        failSubmit(u"Restaurant non sélectionné"_s);
        co_return false;
    }
    auto generating =
        submitReading([api = ref().read(qrCodesApiProvider), restoId = *restoId, count, labelPrefix,
                       labelStart] { return api->generate(restoId, count, labelPrefix, labelStart); },
                      qrCodeFailure);
    co_return co_await generating;
}

using namespace Qt::StringLiterals;

const NotifierProvider<CreateQrCodeFormNotifier> createQrCodeFormNotifierProvider{
    "createQrCodeFormNotifierProvider", AutoDispose};

}  // namespace tavik::qr_codes
