#include "features/staff/pos/state/pos_send_to_preparation_controller.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/pos/data/pos_api.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"

#include <QHashFunctions>
#include <QUuid>

namespace tavik::pos {

QString PosSendToPreparationState::toString() const {
    return u"PosSendToPreparationState(isSubmitting: " +
           (isSubmitting ? QStringLiteral("true") : QStringLiteral("false")) + u", globalError: " +
           globalError.value_or(QStringLiteral("null")) + u')';
}

namespace {

// The server's code of a failed send, or "UNKNOWN" (an unexpected failure is logged).
QString sendFailureCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.code().value_or(QStringLiteral("UNKNOWN"));
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in PosSendToPreparationController.preparer"),
                           log_names::kPos, std::current_exception());
    }
    return QStringLiteral("UNKNOWN");
}

}  // namespace

size_t qHash(const PosSendToPreparationState& state, size_t seed) {
    return qHashMulti(seed, state.isSubmitting, state.globalError.has_value(),
                      state.globalError.value_or(QString()));
}

QCoro::Task<bool> PosSendToPreparationController::preparer() {
    auto keep = retain();
    PosCartNotifier& cart = ref().notifier(posCartProvider);
    const OrderDraft draft = cart.state().orderDraft;
    if (draft.items.isEmpty() || state().isSubmitting) {
        co_return false;
    }
    const quint64 revision = cart.draftRevision();
    if (!pendingKey_ || pendingRevision_ != revision) {
        pendingKey_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        pendingRevision_ = revision;
    }
    auto sending = submitReading(
        [api = ref().read(posApiProvider), draft, key = *pendingKey_] { return api->preparer(draft, key); },
        [](const std::exception_ptr& error) {
            return FormFailure<FormFieldErrors>{.globalError = sendFailureCode(error)};
        });
    // A failure keeps the pending key: the same unedited cart sent again carries it.
    if (!co_await sending || !mounted()) {
        co_return false;
    }
    pendingKey_.reset();
    pendingRevision_.reset();
    auto resetting = cart.resetCart();
    co_await resetting;
    if (!mounted()) {
        co_return true;
    }
    const std::optional<TableEntity> table = ref().read(currentTableProvider);
    if (table && !table->id.isEmpty()) {
        cart.orderInit(table->id);
    }
    endSubmit({});
    co_return true;
}

const NotifierProvider<PosSendToPreparationController> posSendToPreparationControllerProvider{
    "posSendToPreparationControllerProvider"};

}  // namespace tavik::pos
