#pragma once

// A secure store in memory that records every operation ("write tavik.x", "remove tavik.y") and
// can be told to fail, as a keyring that refuses access would.

#include "platform/storage/in_memory_secure_store.h"
#include "platform/storage/storage_exception.h"

#include <QStringList>

namespace tavik::test {

class RecordingSecureStore final : public SecureStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        operations.append(u"read " + key);
        if (failReads) {
            throw StorageException("keyring locked");
        }
        co_return memory.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override {
        operations.append(u"write " + key);
        if (failWrites) {
            throw StorageException("keyring refused the write");
        }
        memory.setValue(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override {
        operations.append(u"remove " + key);
        if (failWrites) {
            throw StorageException("keyring refused the removal");
        }
        memory.removeValue(key);
        co_return;
    }

    std::optional<QString> value(const QString& key) const { return memory.value(key); }
    QStringList writes() const { return operations.filter(QStringLiteral("write ")); }

    InMemorySecureStore memory;
    QStringList operations;
    bool failReads = false;
    bool failWrites = false;
};

}  // namespace tavik::test
