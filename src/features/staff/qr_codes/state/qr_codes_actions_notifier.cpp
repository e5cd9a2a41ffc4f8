#include "features/staff/qr_codes/state/qr_codes_actions_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QrCodesActionsState QrCodesActionsNotifier::build(Ref&) {
    return QrCodesActionsState::data(std::nullopt);
}

QCoro::Task<> QrCodesActionsNotifier::assign(QStringList qrIds, QString tableId) {
    auto running = run(QrMutationKind::assigned, std::move(qrIds), std::move(tableId));
    co_await running;
}

QCoro::Task<> QrCodesActionsNotifier::unassign(QStringList qrIds) {
    auto running = run(QrMutationKind::unassigned, std::move(qrIds), QString());
    co_await running;
}

QCoro::Task<> QrCodesActionsNotifier::run(QrMutationKind kind, QStringList qrIds, QString tableId) {
    auto keep = retain();
    setState(QrCodesActionsState::loading());
    const std::shared_ptr<QrCodesApi> api = ref().read(qrCodesApiProvider);
    std::exception_ptr failure;
    try {
        if (kind == QrMutationKind::assigned) {
            auto sending = api->assignToTable(qrIds, tableId);
            co_await sending;
        } else {
            auto sending = api->unassignFromTable(qrIds);
            co_await sending;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!mounted()) {
        co_return;
    }
    if (failure) {
        ErrorReporter::log(kind == QrMutationKind::assigned ? u"QrCodesActionsNotifier.assign failed"_s
                                                            : u"QrCodesActionsNotifier.unassign failed"_s,
                           log_names::kTavik, failure);
        setState(QrCodesActionsState::failure(failure));
        co_return;
    }
    ref().invalidate(qrCodesListProvider);
    ref().invalidate(qrCodesStatsProvider);
    setState(QrCodesActionsState::data(kind));
}

const NotifierProvider<QrCodesActionsNotifier> qrCodesActionsProvider{"qrCodesActionsProvider"};

}  // namespace tavik::qr_codes
