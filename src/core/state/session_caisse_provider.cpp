/*
 * Defines the single provider instance that shares the cash session's notifier.
 */
#include "core/state/session_caisse_provider.h"

namespace tavik {

const NotifierProvider<SessionCaisseNotifier> sessionCaisseProvider{"sessionCaisseProvider"};

}  // namespace tavik
