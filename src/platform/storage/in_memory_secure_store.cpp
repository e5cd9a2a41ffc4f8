#include "platform/storage/in_memory_secure_store.h"

namespace tavik {

QCoro::Task<std::optional<QString>> InMemorySecureStore::read(QString key) {
    co_return value(key);
}

QCoro::Task<> InMemorySecureStore::write(QString key, QString value) {
    setValue(key, value);
    co_return;
}

QCoro::Task<> InMemorySecureStore::remove(QString key) {
    removeValue(key);
    co_return;
}

std::optional<QString> InMemorySecureStore::value(const QString& key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace tavik
