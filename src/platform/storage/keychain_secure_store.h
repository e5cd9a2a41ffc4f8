#pragma once

#include "platform/async/one_shot.h"
#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/keychain_backend.h"
#include "platform/storage/secure_store.h"

#include <chrono>
#include <deque>
#include <memory>

namespace tavik {

class Clock;

// Secrets in the system keyring (Secret Service on Linux) through QtKeychain (its module loaded
// at the first secret, platform/storage/keychain_backend.h), under the service name "Tavik". When the keyring
// reports that it is missing, or does not answer within `timeout`, the store logs one warning and keeps
// secrets in memory for the rest of the session. It never writes them to a plain file. Operations reach the
// keyring one at a time, so that a slow first answer (an unlock prompt) does not make the ones queued behind
// it time out.
class KeychainSecureStore final : public SecureStore {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    explicit KeychainSecureStore(std::shared_ptr<Clock> clock,
                                 std::chrono::milliseconds timeout = kDefaultTimeout,
                                 QString service = QStringLiteral("Tavik"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // True once the store has fallen back to memory.
    bool usingMemoryFallback() const { return usingMemory_; }

  private:
    struct Answer {
        bool timedOut = false;
        KeychainError error = KeychainError::noError;
        QString errorString;
        QString text;
    };
    enum class Outcome { Done, NotFound, Unavailable };

    QCoro::Task<Answer> run(KeychainOperation operation, QString key, QString value);
    // Sorts an answer into done / not found / keyring unavailable (which switches to memory);
    // throws StorageException for a refusal.
    Outcome classify(const Answer& answer, const char* operation);
    QCoro::Task<> enterQueue();
    void leaveQueue();

    std::shared_ptr<Clock> clock_;
    std::chrono::milliseconds timeout_;
    QString service_;
    bool usingMemory_ = false;
    InMemorySecureStore memory_;
    bool busy_ = false;
    std::deque<OneShot<bool>> waiting_;
};

}  // namespace tavik
