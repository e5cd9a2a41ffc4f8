#pragma once

// Parts of the program that need a large library the first screens do not draw with (Qt PDF and
// Qt Print Support, Qt Svg, rlottie, the keyring's library) are modules of their own (src/modules),
// loaded at their first use: the program starts without those libraries. Each module exports one
// C function that returns its engine, an object behind an interface of the program; only that
// interface crosses the module's boundary, and no exception does.

#include <QString>

namespace tavik {

// The engine of the program's module `module` ("tavik_pdf"), returned by its entry `entry`:
// the module is loaded at the first call (from the "modules" folder beside the program, or from that
// of the build tree the program runs from) and never unloaded, and the answer is kept. Null when
// the module, its entry or its engine cannot be had: the reasons are logged once ("Module
// tavik_pdf indisponible : ...") and given in `error`. Safe from any thread.
void* programModuleEngine(const char* module, const char* entry, QString* error = nullptr);

template <typename Engine>
Engine* programModuleEngine(const char* module, const char* entry, QString* error = nullptr) {
    return static_cast<Engine*>(programModuleEngine(module, entry, error));
}

}  // namespace tavik
