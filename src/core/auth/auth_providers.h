#pragma once

#include "core/auth/auth_notifier.h"
#include "platform/state/state.h"

namespace tavik {

// The authentication notifier and its state, for the application's whole life. Tests give their
// own notifier: authNotifierProvider.overrideWith([] { return std::make_shared<MyNotifier>(); }).
inline const NotifierProvider<AuthNotifier> authNotifierProvider{"authNotifierProvider"};

}  // namespace tavik
