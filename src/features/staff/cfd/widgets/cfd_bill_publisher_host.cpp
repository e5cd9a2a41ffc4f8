/*
 * Sends the page's bill to the publisher, with publishIfIdle() as the one path for its triggers:
 * the bill listener, a deferred first call and the settlement listener added by the public
 * constructor. The bill and the selection are read afresh at each call, so a trigger carries no
 * data of its own.
 */
#include "features/staff/cfd/widgets/cfd_bill_publisher_host.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/cfd/state/cfd_publisher.h"

#include <QTimer>

namespace tavik::cfd {

CfdBillPublisherHost::CfdBillPublisherHost(Scope scope, const ProviderOf<AsyncValue<BillOverviewResp>>& bill,
                                           std::optional<QString> tableLabel, QWidget* parent)
    : QWidget(parent), scope_(scope), bill_(bill), tableLabel_(std::move(tableLabel)) {
    setObjectName(QStringLiteral("cfdBillPublisherHost"));
    setFixedSize(0, 0);
    setVisible(false);
    scope_.listen(bill_, this, [this](const AsyncValue<BillOverviewResp>&) { publishIfIdle(); });
    // Once the page is up.
    QTimer::singleShot(0, this, [this] { publishIfIdle(); });
}

void CfdBillPublisherHost::publishIfIdle() {
    try {
        // readSelection_ is assigned after this class's private constructor has returned; the
        // deferred first call comes from the event loop and so finds it set.
        const CfdBillSelection selection = readSelection_ ? readSelection_() : CfdBillSelection{};
        publishBillIfIdle(*scope_.read(cfdPublisherProvider), scope_.read(bill_), selection, tableLabel_);
    } catch (...) {
        ErrorReporter::log(QStringLiteral("CfdBillPublisherHost: publication addition échouée (avalée)"),
                           log_names::kCfd, std::current_exception());
    }
}

}  // namespace tavik::cfd
