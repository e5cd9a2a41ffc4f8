// The module of the staff's, the publisher's and the onboarding's screens. Their code is linked
// here, and what they call of the application's is the program's own (exported by the program's
// link for this module alone): one copy of every provider, style and registry.

#include "app/routes/area_tables.h"

#include <QtGlobal>

// The program reads the pointer back as the tables it points at.
extern "C" Q_DECL_EXPORT void* tavikAreaTables() {
    return const_cast<tavik::AreaTables*>(&tavik::builtInAreaTables());
}
