// The areas linked into the program (the tests and the benchmarks).

#include "app/routes/area_tables.h"

namespace tavik {

const AreaTables* areaTables() {
    return &builtInAreaTables();
}

}  // namespace tavik
