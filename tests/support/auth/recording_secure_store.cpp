/*
 * Logs each operation before checking the failure flags, so refused attempts appear in the log
 * too, while the memory behind it stays unchanged.
 */
#include "support/auth/recording_secure_store.h"

#include "platform/storage/storage_exception.h"

namespace tavik::test {

QCoro::Task<std::optional<QString>> RecordingSecureStore::read(QString key) {
    operations.append(u"read " + key);
    if (failReads) {
        // Thrown inside a coroutine, so the exception reaches the caller when the task is awaited.
        throw StorageException("keyring locked");
    }
    co_return memory.value(key);
}

QCoro::Task<> RecordingSecureStore::write(QString key, QString value) {
    operations.append(u"write " + key);
    if (failWrites) {
        throw StorageException("keyring refused the write");
    }
    memory.setValue(key, value);
    co_return;
}

QCoro::Task<> RecordingSecureStore::remove(QString key) {
    operations.append(u"remove " + key);
    // Removals share the write flag; there is no separate switch for them.
    if (failWrites) {
        throw StorageException("keyring refused the removal");
    }
    memory.removeValue(key);
    co_return;
}

}  // namespace tavik::test
