#include "platform/modules/program_module.h"

#include "platform/async/logging.h"

#include <cstring>

// The web program is one file: the engines the desktop loads as modules are linked into it (those
// the guests' pages use), under the same entry names.
extern "C" void* tavikWebSocketEngine();
extern "C" void* tavikSvgEngine();
extern "C" void* tavikHttpEngine();

namespace tavik {

void* programModuleEngine(const char* module, const char* entry, QString* error) {
    if (std::strcmp(entry, "tavikWebSocketEngine") == 0) {
        return tavikWebSocketEngine();
    }
    if (std::strcmp(entry, "tavikSvgEngine") == 0) {
        return tavikSvgEngine();
    }
    if (std::strcmp(entry, "tavikHttpEngine") == 0) {
        return tavikHttpEngine();
    }
    const QString reason = QStringLiteral("absent du programme web");
    static bool logged = false;
    if (!logged) {
        logged = true;
        qCWarning(lcTavik).noquote() << "Module" << module << "indisponible :" << reason;
    }
    if (error) {
        *error = reason;
    }
    return nullptr;
}

}  // namespace tavik
