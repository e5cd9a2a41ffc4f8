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

size_t qHash(const PosSendToPreparationState& state, size_t seed) {
    return qHashMulti(seed, state.isSubmitting, state.globalError.has_value(),
                      state.globalError.value_or(QString()));
}

PosSendToPreparationState PosSendToPreparationController::build(Ref&) {
    return {};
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
    setState({true, state().globalError});

    std::optional<QString> failure;
    try {
        const std::shared_ptr<PosApi> api = ref().read(posApiProvider);
        auto sending = api->preparer(draft, *pendingKey_);
        co_await sending;
    } catch (const AppException& e) {
        failure = e.code().value_or(QStringLiteral("UNKNOWN"));
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in PosSendToPreparationController.preparer"),
                           log_names::kPos, std::current_exception());
        failure = QStringLiteral("UNKNOWN");
    }
    if (!mounted()) {
        co_return false;
    }
    if (failure) {
        // The pending key stays: the same unedited cart sent again carries it.
        setState({false, failure});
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
    setState({false, state().globalError});
    co_return true;
}

void PosSendToPreparationController::clearError() {
    if (state().globalError) {
        setState({state().isSubmitting, std::nullopt});
    }
}

const NotifierProvider<PosSendToPreparationController> posSendToPreparationControllerProvider{
    "posSendToPreparationControllerProvider"};

}  // namespace tavik::pos
