#pragma once

#include "platform/storage/secure_store.h"

#include <QHash>

namespace tavik {

// Secrets kept for the life of the process only: for tests, and the fallback when the system
// has no keyring.
class InMemorySecureStore final : public SecureStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Synchronous access for tests and for the keyring fallback.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value) { values_.insert(key, value); }
    void removeValue(const QString& key) { values_.remove(key); }
    QStringList keys() const { return values_.keys(); }

  private:
    QHash<QString, QString> values_;
};

}  // namespace tavik
