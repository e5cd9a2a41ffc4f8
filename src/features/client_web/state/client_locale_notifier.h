#pragma once

// The language of the customer pages, as a two-letter code: "fr" at creation, then the stored
// choice ("tavik.clientWeb.locale") as soon as it has been read, right after. A language the guest
// picks before the stored one was read stays: the guest's choice is the newer one.

#include "platform/state/notifier.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::client_web {

class ClientLocaleNotifier : public Notifier<QString> {
  public:
    static inline const QString kStoreKey = QStringLiteral("tavik.clientWeb.locale");

    ClientLocaleNotifier();
    ~ClientLocaleNotifier() override;

    QString build(Ref& ref) override;
    // The same language again changes and stores nothing.
    void setLocale(const QString& languageCode);

  private:
    void hydrate();

    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<QObject> context_;
    bool chosenBeforeHydration_ = false;
};

extern const NotifierProvider<ClientLocaleNotifier> localeProvider;

}  // namespace tavik::client_web
