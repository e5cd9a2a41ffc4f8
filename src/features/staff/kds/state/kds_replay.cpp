/*
 * Fetches the open kitchen work and feeds it to the notifier through the handlers that also serve
 * live events, between beginReplay and endReplay. The notifier keeps the frames that arrive during
 * the request; its state is emptied only once the answer is there, and endReplay applies the kept
 * frames on top.
 */
#include "features/staff/kds/state/kds_replay.h"

#include "features/staff/kds/data/kds_api.h"
#include "features/staff/kds/state/ws_order_dispatch_notifier.h"

namespace tavik::kds {

QStringList kdsReplayChannels(const QSet<QString>& sessionChannels) {
    QStringList kept;
    for (const QString& channel : {kPosteBar, kPosteCuisine}) {
        if (sessionChannels.contains(channel)) {
            kept.append(channel);
        }
    }
    return kept;
}

QCoro::Task<> replayKdsOpenWork(std::shared_ptr<KdsApi> api, WsOrderDispatchNotifier& kitchen,
                                QStringList channels) {
    kitchen.beginReplay();
    // The notifier may go while the request is out; locking this handle after the wait tells
    // whether it may still be touched.
    const std::weak_ptr<void> alive = kitchen.lifetime();
    Json answer;
    try {
        answer = co_await api->replayKds(channels);
    } catch (...) {
        if (const auto keep = alive.lock()) {
            kitchen.endReplay(false);
        }
        throw;
    }
    const auto keep = alive.lock();
    if (!keep) {
        co_return;  // the application's state is gone
    }
    kitchen.resetForReplay();
    try {
        const JsonView batches = answer["batches"];
        for (qsizetype i = 0; batches.isArray() && i < batches.size(); ++i) {
            if (batches.at(i).isObject()) {
                kitchen.handleNewOrderBatch(batches.at(i));
            }
        }
        const JsonView requests = answer["cancel_requests"];
        for (qsizetype i = 0; requests.isArray() && i < requests.size(); ++i) {
            if (requests.at(i).isObject()) {
                kitchen.handleCancelRequestCreated(requests.at(i));
            }
        }
    } catch (...) {
        kitchen.endReplay(true);
        throw;
    }
    kitchen.endReplay(true);
}

QCoro::Task<> KdsReplayQueue::run(std::function<QCoro::Task<>()> replay) {
    // The coroutine shares the flags, so they outlive a queue destroyed during the wait.
    const std::shared_ptr<State> state = state_;
    if (state->running) {
        state->again = true;
        co_return;
    }
    state->running = true;
    try {
        // Calls made during a run are folded: three of them give one more run, and it is the first
        // caller's function that runs again.
        do {
            state->again = false;
            co_await replay();
        } while (state->again);
    } catch (...) {
        state->running = false;
        state->again = false;
        throw;
    }
    state->running = false;
}

}  // namespace tavik::kds
