/*
 * Reaches the HTTP engine through the module loader, then asks it for accesses; a null engine
 * gives a null access, with `error` already filled.
 */
#include "platform/net/http_engine.h"

#include "platform/modules/program_module.h"

namespace tavik {

HttpEngine* httpEngine(QString* error) {
    return programModuleEngine<HttpEngine>("tavik_network", "tavikHttpEngine", error);
}

std::unique_ptr<HttpAccess> createHttpAccess(QString* error) {
    HttpEngine* engine = httpEngine(error);
    return engine ? engine->createAccess() : nullptr;
}

}  // namespace tavik
