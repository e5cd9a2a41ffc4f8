#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik {

// Secrets (tokens, the shared terminal's identity) by key. Failures throw StorageException.
// Keys are taken by value: the operations are coroutines and outlive the caller's arguments.
class SecureStore {
  public:
    virtual ~SecureStore() = default;

    // The stored value, or nullopt when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a missing key is not an error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

}  // namespace tavik
