// The keychain module: QtKeychain reaches the system keyring (Secret Service on Linux). The
// program loads it at its first secret (platform/storage/keychain_backend.h).

#include "platform/storage/keychain_backend.h"

#include <qt6keychain/keychain.h>

namespace tavik {
namespace {

// Translates the library's errors into the program's own, so that callers need not know
// QtKeychain. There is no default case: OtherError and any value not listed end in otherError.
KeychainError errorOf(QKeychain::Error error) {
    switch (error) {
        case QKeychain::NoError:
            return KeychainError::noError;
        case QKeychain::EntryNotFound:
            return KeychainError::entryNotFound;
        case QKeychain::CouldNotDeleteEntry:
            return KeychainError::couldNotDeleteEntry;
        case QKeychain::AccessDeniedByUser:
            return KeychainError::accessDeniedByUser;
        case QKeychain::AccessDenied:
            return KeychainError::accessDenied;
        case QKeychain::NoBackendAvailable:
            return KeychainError::noBackendAvailable;
        case QKeychain::NotImplemented:
            return KeychainError::notImplemented;
        case QKeychain::OtherError:
            break;
    }
    return KeychainError::otherError;
}

// Keeps no state between calls: each operation runs in a job of its own, which carries its
// callback.
class QtKeychainBackend final : public KeychainBackend {
  public:
    // Returns once the job is started; the outcome, failure included, arrives through done. The
    // value is used by a write only.
    void start(KeychainOperation operation, const QString& service, const QString& key, const QString& value,
               std::function<void(KeychainReply)> done) override {
        // Each case must set this, because it is dereferenced right after the switch; a new
        // operation needs its own case.
        QKeychain::Job* job = nullptr;
        switch (operation) {
            case KeychainOperation::read:
                job = new QKeychain::ReadPasswordJob(service);
                break;
            case KeychainOperation::write: {
                // Held by its own type first, since setTextData() belongs to the write job and not
                // to the common base.
                auto* write = new QKeychain::WritePasswordJob(service);
                write->setTextData(value);
                job = write;
                break;
            }
            case KeychainOperation::remove:
                job = new QKeychain::DeletePasswordJob(service);
                break;
        }
        job->setKey(key);
        // The job deletes itself once finished; one that never finishes is left alone.
        job->setAutoDelete(true);
        job->setInsecureFallback(false);  // never a clear-text file
        // Connected before start(), so the end of the job cannot be missed. With the job as
        // context, the connection and the callback stored in it go away with the job.
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [done = std::move(done)](QKeychain::Job* finished) {
                             KeychainReply reply;
                             reply.error = errorOf(finished->error());
                             reply.errorString = finished->errorString();
                             // Only a read brings a text back; for a write or a removal the cast
                             // gives null and the reply's text is left at its default.
                             if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
                                 reply.text = read->textData();
                             }
                             done(std::move(reply));
                         });
        job->start();
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikKeychainBackend() {
    // One instance for the life of the module, owned here: the program must not delete the pointer
    // it receives.
    static tavik::QtKeychainBackend backend;
    // The cast to the interface has to come before the conversion to void*, which forgets the
    // type: reading the pointer back as KeychainBackend is only valid if it was that type when
    // converted.
    return static_cast<tavik::KeychainBackend*>(&backend);
}
