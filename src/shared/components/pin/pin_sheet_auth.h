#pragma once

// Header-only and QtCore-only: what the PIN takeover sheet asks of the authentication layer.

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

// Until the application installs the authentication notifier's calls (an override of
// pinSheetAuthProvider at the root), every call fails with a clear message instead of pretending
// to sign anyone in.
class PinSheetAuthUnavailable final : public PinSheetAuth {
  public:
    QCoro::Task<> loginPin(QString) override {
        throw unavailable();
        co_return;
    }
    QCoro::Task<> quitDevice() override {
        throw unavailable();
        co_return;
    }
    QCoro::Task<> logoutOperator() override {
        throw unavailable();
        co_return;
    }
    void dismissPreviousOperator() override {}

  private:
    static UnknownException unavailable() {
        return UnknownException(
            QStringLiteral("La connexion par code PIN n'est pas disponible sur ce poste."));
    }
};

inline const Provider<std::shared_ptr<PinSheetAuth>> pinSheetAuthProvider{
    "pinSheetAuthProvider",
    [](Ref&) -> std::shared_ptr<PinSheetAuth> { return std::make_shared<PinSheetAuthUnavailable>(); }};

}  // namespace tavik
