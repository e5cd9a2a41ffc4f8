// The areas linked into the program (the tests, the benchmarks, the unoptimised program).

#include "app/routes/area_tables.h"

namespace tavik {

const AreaTables* areaTables() {
    return &builtInAreaTables();
}

}  // namespace tavik
