/*
 * Fetches the WebSocket engine from its module by module and entry name.
 */
#include "core/ws/web_socket_channel.h"

#include "platform/modules/program_module.h"

namespace tavik {

WebSocketEngine* webSocketEngine(QString* error) {
    return programModuleEngine<WebSocketEngine>("tavik_websockets", "tavikWebSocketEngine", error);
}

}  // namespace tavik
