#include "core/offline/offline_status_controller.h"

#include "platform/net/http_engine.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "platform/time/timer.h"

namespace tavik {

OfflineStatusController::OfflineStatusController(std::function<QUrl(Ref&)> restBaseUrl)
    : restBaseUrl_(std::move(restBaseUrl)) {}

OfflineStatusController::~OfflineStatusController() = default;

bool OfflineStatusController::build(Ref& ref) {
    const std::shared_ptr<Clock> clock = ref.read(clockProvider);
    periodic_ = clock->createTimer(TimerMode::Repeating, kPeriod, [this] { probe(); });
    once_ = clock->createTimer(TimerMode::SingleShot, kFirstProbe, [this] { probe(); });
    afterError_ = clock->createTimer(TimerMode::SingleShot, kAfterError, [this] { probe(); });
    periodic_->start();
    once_->start();
    ref.onDispose([this] {
        // Probes in flight are aborted with their manager and never report.
        periodic_.reset();
        once_.reset();
        afterError_.reset();
        network_.reset();
    });
    return false;
}

void OfflineStatusController::reportNetworkError() {
    if (!mounted()) {
        return;
    }
    // Counts as the newest observation: a probe sent earlier cannot bring the flag back.
    apply(++issued_, true);
    if (afterError_) {
        afterError_->start();
    }
}

void OfflineStatusController::probe() {
    if (!mounted() || !periodic_) {
        return;
    }
    // Made at the first probe, a second after the start: the first screen shows without the
    // network stack.
    if (!network_) {
        network_ = createHttpAccess();
    }
    QUrl url = restBaseUrl_(ref());
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    url.setPath(path + QStringLiteral("/livez"));
    url.setQuery(QString());

    const quint64 sequence = ++issued_;
    if (!network_) {
        // No network stack (its module could not be loaded, which is logged): nothing can reach
        // the server.
        apply(sequence, true);
        return;
    }
    HttpCall call;
    call.url = url;
    call.transferTimeoutMs = static_cast<int>(kProbeTimeout.count());
    call.alwaysNetwork = true;
    HttpReply::Handlers handlers;
    handlers.finished = [this, sequence](HttpReply& reply) {
        const int status = reply.statusCode().value_or(0);
        const bool answered = reply.error() == HttpReplyError::none && status >= 200 && status < 300;
        reply.release();
        apply(sequence, !answered);
    };
    network_->send(call, std::move(handlers));
}

void OfflineStatusController::apply(quint64 sequence, bool offline) {
    if (sequence < applied_) {
        return;
    }
    applied_ = sequence;
    if (state() != offline) {
        setState(offline);
    }
}

}  // namespace tavik
