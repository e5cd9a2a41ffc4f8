#include "platform/storage/keychain_secure_store.h"

#include "platform/async/logging.h"
#include "platform/storage/storage_exception.h"
#include "platform/time/clock.h"

#include <qt6keychain/keychain.h>

namespace tavik {
namespace {

// Leaves the queue however the operation ends.
class QueueTurn {
  public:
    explicit QueueTurn(std::function<void()> leave) : leave_(std::move(leave)) {}
    ~QueueTurn() { leave_(); }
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
    if (!usingMemory_) {
        auto* job = new QKeychain::ReadPasswordJob(service_);
        job->setKey(key);
        const Answer answer = co_await run(job);
        switch (classify(answer, "read")) {
            case Outcome::Done:
                co_return answer.text;
            case Outcome::NotFound:
                co_return std::nullopt;
            case Outcome::Unavailable:
                break;
        }
    }
    co_return memory_.value(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    co_await enterQueue();
    const QueueTurn turn([this] { leaveQueue(); });
    if (!usingMemory_) {
        auto* job = new QKeychain::WritePasswordJob(service_);
        job->setKey(key);
        job->setTextData(value);
        const Answer answer = co_await run(job);
        switch (classify(answer, "write")) {
            case Outcome::Done:
                co_return;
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
        auto* job = new QKeychain::DeletePasswordJob(service_);
        job->setKey(key);
        const Answer answer = co_await run(job);
        if (classify(answer, "delete") != Outcome::Unavailable) {
            co_return;
        }
    }
    memory_.removeValue(key);
}

QCoro::Task<KeychainSecureStore::Answer> KeychainSecureStore::run(QKeychain::Job* job) {
    // The job deletes itself once finished (auto-delete). After a time-out it is left to finish
    // or not on its own; nothing here touches it again.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a clear-text file
    OneShot<Answer> answered;
    QObject::connect(job, &QKeychain::Job::finished, job, [answered](QKeychain::Job* finished) {
        Answer answer;
        answer.error = finished->error();
        answer.errorString = finished->errorString();
        if (const auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            answer.text = readJob->textData();
        }
        answered.resolve(std::move(answer));
    });
    const std::unique_ptr<Timer> timer = clock_->createTimer(TimerMode::SingleShot, timeout_, [answered] {
        Answer timedOut;
        timedOut.timedOut = true;
        answered.resolve(std::move(timedOut));
    });
    timer->start();
    job->start();
    co_return co_await answered;
}

KeychainSecureStore::Outcome KeychainSecureStore::classify(const Answer& answer, const char* operation) {
    QString unavailable;
    if (answer.timedOut) {
        unavailable = QStringLiteral("no answer within %1 ms").arg(timeout_.count());
    } else {
        switch (static_cast<QKeychain::Error>(answer.error)) {
            case QKeychain::NoError:
                return Outcome::Done;
            case QKeychain::EntryNotFound:
                return Outcome::NotFound;
            case QKeychain::NoBackendAvailable:
            case QKeychain::NotImplemented:
            case QKeychain::OtherError:  // e.g. no session bus to reach the keyring through
                unavailable = answer.errorString;
                break;
            case QKeychain::CouldNotDeleteEntry:
            case QKeychain::AccessDeniedByUser:
            case QKeychain::AccessDenied:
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
    waiting_.push_back(turn);
    co_await turn;
}

void KeychainSecureStore::leaveQueue() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    const OneShot<bool> next = waiting_.front();
    waiting_.pop_front();
    next.resolve(true);  // busy_ stays set: the turn passes on
}

}  // namespace tavik
