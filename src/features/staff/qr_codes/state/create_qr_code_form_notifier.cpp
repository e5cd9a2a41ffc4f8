#include "features/staff/qr_codes/state/create_qr_code_form_notifier.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"

#include <QHash>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

CreateQrCodeFormState CreateQrCodeFormState::copyWith(std::optional<bool> submitting,
                                                      std::optional<std::optional<QString>> error) const {
    CreateQrCodeFormState next = *this;
    if (submitting) {
        next.isSubmitting = *submitting;
    }
    if (error) {
        next.globalError = *error;
    }
    return next;
}

QString CreateQrCodeFormState::toString() const {
    return u"CreateQrCodeFormState(isSubmitting: "_s + (isSubmitting ? u"true"_s : u"false"_s) +
           u", globalError: "_s + globalError.value_or(u"null"_s) + u")"_s;
}

size_t qHash(const CreateQrCodeFormState& state, size_t seed) {
    return qHashMulti(seed, state.isSubmitting, state.globalError.has_value(),
                      state.globalError.value_or(QString()));
}

CreateQrCodeFormState CreateQrCodeFormNotifier::build(Ref&) {
    return {};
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

}  // namespace

QCoro::Task<bool> CreateQrCodeFormNotifier::submit(qint64 count, QString labelPrefix,
                                                   std::optional<qint64> labelStart) {
    auto keep = retain();
    setState(state().copyWith(true, std::optional<QString>()));
    const std::optional<QString> restoId = ref().read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        setState(state().copyWith(false, u"Restaurant non sélectionné"_s));
        co_return false;
    }
    const std::shared_ptr<QrCodesApi> api = ref().read(qrCodesApiProvider);
    std::optional<QString> failure;
    try {
        auto request = api->generate(*restoId, count, labelPrefix, labelStart);
        co_await request;
    } catch (const AppException& e) {
        failure = messageFor(e);
    } catch (...) {
        ErrorReporter::log(u"Unhandled in CreateQrCodeFormNotifier.submit"_s, log_names::kTavik,
                           std::current_exception());
        failure = u"Une erreur est survenue, réessayez"_s;
    }
    if (!failure) {
        co_return true;
    }
    if (mounted()) {
        setState(state().copyWith(false, failure));
    }
    co_return false;
}

using namespace Qt::StringLiterals;

const NotifierProvider<CreateQrCodeFormNotifier> createQrCodeFormNotifierProvider{
    "createQrCodeFormNotifierProvider", AutoDispose};

}  // namespace tavik::qr_codes
