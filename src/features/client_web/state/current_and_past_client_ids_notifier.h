#pragma once

// The customer-record ids this device has had, newest first: no blanks, no duplicates, at most
// five. Stored under "ff_currentAndPastClientIds" as the store's list of texts.

#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::client_web {

class CurrentAndPastClientIdsNotifier : public AsyncNotifier<QStringList> {
  public:
    static inline const QString kStoreKey = QStringLiteral("ff_currentAndPastClientIds");
    static constexpr int kMaxIds = 5;

    QCoro::Task<QStringList> build(Ref& ref) override;
    // Puts `clientId` first; a blank id is dropped.
    void addClientId(const QString& clientId);

  private:
    std::shared_ptr<PreferenceStore> store_;
};

extern const AsyncNotifierProvider<CurrentAndPastClientIdsNotifier> currentAndPastClientIdsProvider;

}  // namespace tavik::client_web
