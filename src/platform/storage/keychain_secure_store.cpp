/*
 * Runs secret operations against the system keyring, and against memory once the keyring proves
 * unavailable. read(), write() and remove() take the same path: wait for the turn, ask the keyring
 * through run() unless memory is already in use, let classify() judge the answer, and fall through
 * to memory_ when it says Unavailable. busy_ and waiting_ form the queue; usingMemory_ turns true
 * at most once and is not reset. enterQueue() must finish before a QueueTurn is built, since its
 * destructor gives the turn away.
 */
#include "platform/storage/keychain_secure_store.h"

#include "platform/async/logging.h"
#include "platform/storage/keychain_backend.h"
#include "platform/storage/storage_exception.h"
#include "platform/time/clock.h"

namespace tavik {
namespace {

// Leaves the queue however the operation ends.
class QueueTurn {
  public:
    explicit QueueTurn(std::function<void()> leave) : leave_(std::move(leave)) {}
    ~QueueTurn() { leave_(); }
    // A copy would leave the queue a second time and let two operations run at once.
    QueueTurn(const QueueTurn&) = delete;
    QueueTurn& operator=(const QueueTurn&) = delete;

  private:
    std::function<void()> leave_;
};

}  // namespace

KeychainSecureStore::KeychainSecureStore(std::shared_ptr<Clock> clock, std::chrono::milliseconds timeout,
                                         QString service)
    : clock_(std::move(clock)), timeout_(timeout), service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    co_await enterQueue();
    const QueueTurn turn([this] { leaveQueue(); });
    // Tested after the wait, not before: an operation queued behind the one that timed out goes
    // straight to memory. Three reads against a silent keyring thus wait 5000 ms in all at the
    // default timeout, not 15000.
    if (!usingMemory_) {
        auto reading = run(KeychainOperation::read, key, QString());
        const Answer answer = co_await reading;
        switch (classify(answer, "read")) {
            case Outcome::Done:
                co_return answer.text;
            case Outcome::NotFound:
                co_return std::nullopt;
            case Outcome::Unavailable:
                break;
        }
    }
    // memory_ is filled only by writes that fell back, so a secret held by the keyring alone is
    // not found here.
    co_return memory_.value(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    co_await enterQueue();
    const QueueTurn turn([this] { leaveQueue(); });
    if (!usingMemory_) {
        auto writing = run(KeychainOperation::write, key, value);
        const Answer answer = co_await writing;
        switch (classify(answer, "write")) {
            case Outcome::Done:
                co_return;
            // An entry not found is no valid outcome of a write: it counts as a failure, without
            // falling back to memory.
            case Outcome::NotFound:
                throw StorageException("Secure store: could not write \"" + key.toStdString() + "\"");
            case Outcome::Unavailable:
                break;
        }
    }
    memory_.setValue(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    co_await enterQueue();
    const QueueTurn turn([this] { leaveQueue(); });
    if (!usingMemory_) {
        auto removing = run(KeychainOperation::remove, key, QString());
        const Answer answer = co_await removing;
        // Done and NotFound both end here, so a key that was already gone counts as removed.
        if (classify(answer, "delete") != Outcome::Unavailable) {
            co_return;
        }
    }
    memory_.removeValue(key);
}

QCoro::Task<KeychainSecureStore::Answer> KeychainSecureStore::run(KeychainOperation operation, QString key,
                                                                  QString value) {
    QString missing;
    KeychainBackend* backend = keychainBackend(&missing);
    if (!backend) {
        // Without the keyring's module, the keyring is out of reach like a keyring that is missing.
        Answer unavailable;
        unavailable.error = KeychainError::noBackendAvailable;
        unavailable.errorString = missing;
        co_return unavailable;
    }
    // After a time-out the operation is left to finish or not on its own; its answer then goes
    // nowhere.
    OneShot<Answer> answered;
    // Both callbacks hold copies of `answered` that share one result: the first to resolve it
    // wakes the co_await below.
    backend->start(operation, service_, key, value, [answered](KeychainReply reply) {
        Answer answer;
        answer.error = reply.error;
        answer.errorString = std::move(reply.errorString);
        answer.text = std::move(reply.text);
        answered.resolve(std::move(answer));
    });
    // The time counts from the operation's own start, so waiting in the queue uses none of it.
    const std::unique_ptr<Timer> timer = clock_->createTimer(TimerMode::SingleShot, timeout_, [answered] {
        Answer timedOut;
        timedOut.timedOut = true;
        answered.resolve(std::move(timedOut));
    });
    timer->start();
    co_return co_await answered;
}

KeychainSecureStore::Outcome KeychainSecureStore::classify(const Answer& answer, const char* operation) {
    QString unavailable;
    // Checked before the error: a timed-out Answer keeps the default noError and would otherwise
    // pass for Done.
    if (answer.timedOut) {
        unavailable = QStringLiteral("no answer within %1 ms").arg(timeout_.count());
    } else {
        switch (answer.error) {
            case KeychainError::noError:
                return Outcome::Done;
            case KeychainError::entryNotFound:
                return Outcome::NotFound;
            case KeychainError::noBackendAvailable:
            case KeychainError::notImplemented:
            case KeychainError::otherError:  // e.g. no session bus to reach the keyring through
                unavailable = answer.errorString;
                break;
            // A refusal comes from a keyring that answers, so memory is not switched on and the
            // next operation asks the keyring again.
            case KeychainError::couldNotDeleteEntry:
            case KeychainError::accessDeniedByUser:
            case KeychainError::accessDenied:
                throw StorageException(QStringLiteral("Secure store: %1 refused: %2")
                                           .arg(QLatin1String(operation), answer.errorString)
                                           .toStdString());
        }
    }
    if (!usingMemory_) {
        usingMemory_ = true;
        qCWarning(lcTavik).noquote() << "Secure store: no keyring available (" + unavailable +
                                            "); secrets are kept in memory for this session only";
    }
    return Outcome::Unavailable;
}

QCoro::Task<> KeychainSecureStore::enterQueue() {
    if (!busy_) {
        busy_ = true;
        co_return;
    }
    OneShot<bool> turn;
    // The queued copy shares its result with `turn`, so leaveQueue() resumes this coroutine by
    // resolving it.
    waiting_.push_back(turn);
    co_await turn;
}

void KeychainSecureStore::leaveQueue() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // Copied because pop_front() destroys the element. With A running and B and C waiting, A's end
    // wakes B, B's end wakes C, and C's end finds the queue empty and clears busy_.
    const OneShot<bool> next = waiting_.front();
    waiting_.pop_front();
    next.resolve(true);  // busy_ stays set: the turn passes on
}

}  // namespace tavik
