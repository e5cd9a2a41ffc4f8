/*
 * Fetches the TCP engine by its entry name through the module loader.
 */
#include "platform/net/tcp_engine.h"

#include "platform/modules/program_module.h"

namespace tavik {

TcpEngine* tcpEngine(QString* error) {
    return programModuleEngine<TcpEngine>("tavik_network", "tavikTcpEngine", error);
}

}  // namespace tavik
