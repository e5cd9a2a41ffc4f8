#pragma once

// The replay of the kitchen's open work: asks the server for the open runs and requests of the
// session's kitchen channels, then rebuilds the kitchen state from them. Events pushed while the
// request is in flight are applied again once the answer is merged, so none is lost.
//
//   KdsReplayQueue queue;   // one per page: a replay asked during another runs once after it
//   co_await queue.run([=]() -> QCoro::Task<> { co_await replayKdsOpenWork(api, kitchen, channels); });

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavik::kds {

class KdsApi;
class WsOrderDispatchNotifier;

// "BAR" and "CUISINE" among the session's channels, in that order.
QStringList kdsReplayChannels(const QSet<QString>& sessionChannels);

// Sends the replay and merges its answer; a failed request leaves the state as it was, a failure
// while merging leaves what was merged so far. Failures reach the caller.
QCoro::Task<> replayKdsOpenWork(std::shared_ptr<KdsApi> api, WsOrderDispatchNotifier& kitchen,
                                QStringList channels);

// Runs one replay at a time: a call while one runs asks for one more run after it and returns.
class KdsReplayQueue {
  public:
    QCoro::Task<> run(std::function<QCoro::Task<>()> replay);
    bool running() const { return state_->running; }

  private:
    struct State {
        bool running = false;
        bool again = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tavik::kds
