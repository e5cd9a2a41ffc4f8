#pragma once

// A secure store in memory that records every operation ("write tavik.x", "remove tavik.y") and
// can be told to fail, as a keyring that refuses access would.

#include "platform/storage/in_memory_secure_store.h"

#include <QStringList>

namespace tavik::test {

class RecordingSecureStore final : public SecureStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    std::optional<QString> value(const QString& key) const { return memory.value(key); }
    QStringList writes() const { return operations.filter(QStringLiteral("write ")); }

    InMemorySecureStore memory;
    QStringList operations;
    bool failReads = false;
    bool failWrites = false;
};

}  // namespace tavik::test
