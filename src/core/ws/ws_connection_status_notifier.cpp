/*
 * Defines two separate providers of the same notifier type, so each pool's status changes on its
 * own.
 */
#include "core/ws/ws_connection_status_notifier.h"

namespace tavik {

const NotifierProvider<WsConnectionStatusNotifier> wsConnectionStateProvider{"wsConnectionStateProvider"};

const NotifierProvider<WsConnectionStatusNotifier> wsStaffConnectionStateProvider{
    "wsStaffConnectionStateProvider"};

}  // namespace tavik
