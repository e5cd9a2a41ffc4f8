// The areas of the program, a module of their own (src/modules/areas).

#include "app/routes/area_tables.h"

#include "platform/modules/program_module.h"

namespace tavik {

const AreaTables* areaTables() {
    return programModuleEngine<const AreaTables>("tavik_areas", "tavikAreaTables");
}

}  // namespace tavik
