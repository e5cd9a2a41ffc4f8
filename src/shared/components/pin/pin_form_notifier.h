#pragma once

// QtCore-only: the PIN takeover sheet's form, in the provider container.

#include "core/state/form_notifier.h"
#include "shared/components/pin/pin_form_state.h"
#include "shared/components/pin/pin_sheet_auth.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik {

// The PIN being typed on the takeover sheet. The sixth digit starts the login at once; at most one
// login runs at a time, and while it runs every edit is ignored. submit() never raises: a failure
// becomes the form's French error (pin_form::failureOf) and drops the PIN typed.
class PinFormNotifier : public FormNotifier<PinFormState> {
  public:
    PinFormState build(Ref& ref) override;

    void appendDigit(int digit);
    void removeDigit();
    void clearAll();
    QCoro::Task<> submit();

  private:
    std::shared_ptr<PinSheetAuth> auth_;
};

// Dropped when no sheet listens any more: every opening starts with an empty form.
extern const NotifierProvider<PinFormNotifier> pinFormNotifierProvider;

}  // namespace tavik
