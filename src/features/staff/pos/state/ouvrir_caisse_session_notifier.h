#pragma once

// Behind the till's sheet that opens a cash session: the opening with its float, and the drawer
// kicked so that the float can be put in.

#include "core/api/app_exception.h"
#include "core/state/form_notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavik::pos {

// Busy while an opening request is under way; its refusal goes back to the sheet in the result,
// so the messages stay empty.
struct OuvrirCaisseSessionState : FormState<> {
    // A drawer kick is under way.
    bool isOpeningDrawer = false;

    bool operator==(const OuvrirCaisseSessionState&) const = default;
};

struct OuvrirCaisseSessionResult {
    bool ok = false;
    // The refusal of the opening; none on success, and for a second call while one runs.
    std::shared_ptr<const AppException> error;
};

class OuvrirCaisseSessionNotifier : public FormNotifier<OuvrirCaisseSessionState> {
  public:
    // Opens this terminal's session with `fondOuverture` euros (also sent as the opening count)
    // and makes it the current session. Never raises.
    QCoro::Task<OuvrirCaisseSessionResult> openSession(double fondOuverture);
    // Kicks the drawer. False when the request failed or the printer did not take the pulse, so
    // that the sheet says so; true while a kick is already under way. Never raises.
    QCoro::Task<bool> openDrawer();
};

extern const NotifierProvider<OuvrirCaisseSessionNotifier> ouvrirCaisseSessionNotifierProvider;

}  // namespace tavik::pos
