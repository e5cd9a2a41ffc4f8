#pragma once

// QtCore-only: what the PIN takeover sheet asks of the authentication layer, served by the
// authentication notifier (tests may override pinSheetAuthProvider).

#include "core/api/app_exception.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tavik {

// The four calls the PIN sheet makes on a shared terminal: the PIN login of an operator, signing
// the terminal out, the operator's logout and hiding the previous operator's banner. Failures
// arrive as the AppException kinds of the HTTP client.
class PinSheetAuth {
  public:
    virtual ~PinSheetAuth() = default;
    virtual QCoro::Task<> loginPin(QString pinCode) = 0;
    virtual QCoro::Task<> quitDevice() = 0;
    virtual QCoro::Task<> logoutOperator() = 0;
    virtual void dismissPreviousOperator() = 0;
};

// The four calls made on the authentication notifier, read from the container at each call.
class NotifierPinSheetAuth final : public PinSheetAuth {
  public:
    explicit NotifierPinSheetAuth(Ref& ref) : ref_(&ref) {}
    QCoro::Task<> loginPin(QString pinCode) override;
    QCoro::Task<> quitDevice() override;
    QCoro::Task<> logoutOperator() override;
    void dismissPreviousOperator() override;

  private:
    // The provider's own reference, which lives as long as this object's provider.
    Ref* ref_;
};

extern const Provider<std::shared_ptr<PinSheetAuth>> pinSheetAuthProvider;

}  // namespace tavik
