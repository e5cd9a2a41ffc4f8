#pragma once

// The last booking made on this device, so that the confirmation page finds it again when the
// guest comes back from the hosted payment page, whose return address only says "pending". Kept
// in the preference store under "tavik.lastReservationDraft" as {"reservation_id", "client_token"};
// store failures are logged and never reach the guest.

#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class PreferenceStore;
}

namespace tavik::reservation_public {

struct ReservationDraft {
    QString clientToken;
    QString reservationId;
    bool operator==(const ReservationDraft&) const = default;
};

class LastReservationDraftNotifier : public AsyncNotifier<std::optional<ReservationDraft>> {
  public:
    static inline const QString kStoreKey = QStringLiteral("tavik.lastReservationDraft");

    QCoro::Task<std::optional<ReservationDraft>> build(Ref& ref) override;
    // The value changes at once; the store follows.
    QCoro::Task<> set(QString clientToken, QString reservationId);
    QCoro::Task<> clear();

    // The stored text of a draft: "reservation_id" first.
    static QString storedText(const ReservationDraft& draft);

  private:
    std::shared_ptr<PreferenceStore> store_;
};

extern const AsyncNotifierProvider<LastReservationDraftNotifier> lastReservationDraftProvider;

}  // namespace tavik::reservation_public
