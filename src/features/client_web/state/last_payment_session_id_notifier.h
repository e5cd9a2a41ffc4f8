#pragma once

// The id of the last online payment session opened on this device ("" when none), so that a
// cancelled payment can be cancelled on the server too. Stored under "tavik.lastPaymentSessionId".

#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {
class PreferenceStore;
}

namespace tavik::client_web {

class LastPaymentSessionIdNotifier : public AsyncNotifier<QString> {
  public:
    static inline const QString kStoreKey = QStringLiteral("tavik.lastPaymentSessionId");

    QCoro::Task<QString> build(Ref& ref) override;
    void set(const QString& sessionId);
    void clear();

  private:
    std::shared_ptr<PreferenceStore> store_;
};

extern const AsyncNotifierProvider<LastPaymentSessionIdNotifier> lastPaymentSessionIdProvider;

// The progress of the online payment shown to the guest: "", "PROCESSING", "SUCCEED" or
// "CANCELLED". Not stored; it starts again empty once no screen watches it.
class PaymentStripeStateNotifier : public Notifier<QString> {
  public:
    QString build(Ref& ref) override;
    void set(const QString& progress) { setState(progress); }
};

extern const NotifierProvider<PaymentStripeStateNotifier> paymentStripeStateProvider;

}  // namespace tavik::client_web
