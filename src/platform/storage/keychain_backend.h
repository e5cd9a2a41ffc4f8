#pragma once

// The keyring's library (QtKeychain, with what it pulls in) lives in the module tavik_keychain
// (src/modules/keychain), loaded at the first secret read or written, not with the program: the
// start reads the stored session only once the first frame is on screen.

#include <QString>

#include <functional>

namespace tavik {

enum class KeychainOperation { read, write, remove };

// The keyring's answers, as QtKeychain names them.
enum class KeychainError {
    noError,
    entryNotFound,
    couldNotDeleteEntry,
    accessDeniedByUser,
    accessDenied,
    noBackendAvailable,
    notImplemented,
    otherError,
};

struct KeychainReply {
    KeychainError error = KeychainError::noError;
    QString errorString;
    QString text;  // the secret read
};

class KeychainBackend {
  public:
    virtual ~KeychainBackend() = default;
    // Starts one operation on the entry `key` of `service` (`value` is the secret to write) and
    // returns at once; `done` runs on this thread when the keyring answers, possibly never. Never
    // a clear-text file in place of the keyring.
    virtual void start(KeychainOperation operation, const QString& service, const QString& key,
                       const QString& value, std::function<void(KeychainReply)> done) = 0;
};

// The backend, its module loaded at the first call; null when the module cannot be loaded, with
// the reason in `error` when given.
KeychainBackend* keychainBackend(QString* error = nullptr);

}  // namespace tavik
