#include "platform/os/browser_page.h"
#include "platform/storage/secure_store_provider.h"
#include "platform/storage/storage_exception.h"

namespace tavik {
namespace {

// A browser has no keyring a page may use: a guest's secrets (the sign-in token of a loyalty
// account, a booking's client token) live in the page's local storage, under "tavik.secret." and
// the key, as any web page keeps its session.
class BrowserSecureStore final : public SecureStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        co_return browser::storedText(prefixed(key));
    }

    QCoro::Task<> write(QString key, QString value) override {
        if (!browser::storeText(prefixed(key), value)) {
            throw StorageException("Secure store: the browser refused to save \"" + key.toStdString() + "\"");
        }
        co_return;
    }

    QCoro::Task<> remove(QString key) override {
        browser::removeStoredText(prefixed(key));
        co_return;
    }

  private:
    static QString prefixed(const QString& key) { return QStringLiteral("tavik.secret.") + key; }
};

}  // namespace

const Provider<std::shared_ptr<SecureStore>> secureStoreProvider{
    "secureStoreProvider",
    [](Ref&) -> std::shared_ptr<SecureStore> { return std::make_shared<BrowserSecureStore>(); }};

}  // namespace tavik
