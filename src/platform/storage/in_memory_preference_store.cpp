#include "platform/storage/in_memory_preference_store.h"

#include "platform/storage/storage_exception.h"

namespace tavik {

void InMemoryPreferenceStore::remove(const QString& key) {
    checkWritable(key);
    values_.remove(key);
}

QStringList InMemoryPreferenceStore::keys(const QString& prefix) const {
    QStringList result;
    for (auto it = values_.lowerBound(prefix); it != values_.cend() && it.key().startsWith(prefix); ++it) {
        result << it.key();
    }
    return result;
}

std::optional<QVariant> InMemoryPreferenceStore::value(const QString& key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend()) {
        return std::nullopt;
    }
    return *it;
}

void InMemoryPreferenceStore::setValue(const QString& key, const QVariant& value) {
    checkWritable(key);
    values_.insert(key, value);
}

void InMemoryPreferenceStore::checkWritable(const QString& key) const {
    if (writesFail_) {
        throw StorageException("Preferences: could not save \"" + key.toStdString() +
                               "\" (simulated failure)");
    }
}

}  // namespace tavik
