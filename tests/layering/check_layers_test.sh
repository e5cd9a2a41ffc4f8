#!/usr/bin/env bash
# scripts/check-layers over small trees: each case writes one file and says whether the check
# must refuse it.
set -euo pipefail
checker=$1
web_lister=$(cd "$(dirname "$checker")/.." && pwd)/cmake/web_sources.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/qtwidgets"
touch "$work/qtwidgets/QWidget" "$work/qtwidgets/qwidget.h"

# file | line | 1 when refused
cases=(
    'core/auth/hooks.cpp|#include "shared/components/toast/toast.h"|1'
    'core/ws/manager.h|#  include "features/staff/pos/pages/pos_page.h"|1'
    'platform/routing/engine.cpp|#include "router/app_router.h"|1'
    'platform/os/facade.cpp|#include <app/tavik_app.h>|1'
    'core/toast/toast_queue.h|#include "platform/time/clock.h"|0'
    'core/state/theme.h|#include <QWidget>|1'
    'core/api/client.cpp|#include <QtWidgets/QLabel>|1'
    'features/staff/stocks/state/stock_notifier.h|#include <QWidget>|1'
    'features/staff/stocks/models/stock.h|#include <qwidget.h>|1'
    'features/staff/stocks/utils/format.cpp|#include "shared/components/toast/toast.h"|1'
    'features/staff/stocks/data/stock_api.cpp|#include "features/staff/stocks/widgets/row.h"|1'
    'features/staff/stocks/state/stock_notifier.cpp|#include "features/staff/catalogue/models/tva.h"|0'
    'features/staff/stocks/pages/stock_page.cpp|#include <QWidget>|0'
    'shared/components/toggle_switch.cpp|#include "features/staff/stocks/widgets/row.h"|0'
    'features/staff/stocks/state/stock_notifier.h|// #include <QWidget> is for the pages|0'
    'features/staff/stocks/pages/stock_page.cpp|#include "features/staff/pos/widgets/pos_parts.h"|1'
    'features/client_web/widgets/cart.cpp|#include "features/staff/pos/sheets/guards/guard.h"|1'
    'features/admin/editeur/pages/ca3.cpp|#include "features/staff/achats/widgets/apercu.h"|1'
    'features/staff/stocks/pages/stock_page.cpp|#include "features/staff/stocks/widgets/row.h"|0'
    'features/admin/editeur/pages/ca3.cpp|#include "features/admin/widgets/table.h"|0'
    'features/staff/stocks/pages/stock_page.cpp|#include "features/staff/catalogue/models/tva.h"|0'
    'router/app_guards.cpp|#include "features/staff/groupe/state/groupe_predicates.h"|1'
    'router/app_router.cpp|#include "app/routes/app_routes.h"|1'
    'router/app_router.h|#include <features/onboarding/pages/flow_page.h>|1'
    'router/app_guards.cpp|#include "core/permissions/route_guards.h"|0'
    'app/routes/guest_routes.cpp|#include "features/client_web/pages/menu_page.h"|0'
    'features/onboarding/pages/flow_page.cpp|#include "router/app_router.h"|0'
    'features/onboarding/pages/flow_page.cpp|    auto leave = router().go(u"/staff/dashboard"_s);|1'
    'features/staff/stocks/widgets/cards.cpp|    launch(this, router->router().push(QStringLiteral("/staff/stocks/mouvements")));|1'
    'shared/widgets/link.cpp|    launch(this, router_->replace(u"/admin/editeur/tva-ca3"_s));|1'
    'features/onboarding/pages/flow_page.cpp|    auto leave = router().go(RouteNames::staffDashboard);|0'
    'features/staff/stocks/widgets/cards.cpp|    const QString base = u"/staff/stocks"_s;|0'
)
failures=0
# run_cases CMAKELISTS CASE...: each case alone in a tree (with that src/CMakeLists.txt, if any).
run_cases() {
    local cmake=$1 c file line refused status output
    shift
    for c in "$@"; do
        IFS='|' read -r file line refused <<<"$c"
        rm -rf "$work/src"
        mkdir -p "$work/src/$(dirname "$file")"
        [[ -z $cmake ]] || printf '%s' "$cmake" >"$work/src/CMakeLists.txt"
        printf '%s\n' "$line" >"$work/src/$file"
        status=0
        output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
        if [[ $refused == 1 && ($status == 0 || $output != *"src/$file"*) ]]; then
            echo "FAIL: $file: '$line' passed the check"
            failures=$((failures + 1))
        elif [[ $refused == 0 && $status != 0 ]]; then
            echo "FAIL: $file: '$line' was refused: $output"
            failures=$((failures + 1))
        fi
    done
}
run_cases "" "${cases[@]}"
# Two features that include each other, whatever the layers: refused; one reading the other passes.
rm -rf "$work/src"
mkdir -p "$work/src/features/staff/stocks/state" "$work/src/features/staff/achats/models" "$work/src/features/auth/state"
printf '#include "features/staff/achats/models/bon_commande.h"\n' >"$work/src/features/staff/stocks/state/entree.cpp"
printf '#pragma once\n' >"$work/src/features/staff/achats/models/bon_commande.h"
printf '#include "features/staff/stocks/state/entree.h"\n' >"$work/src/features/auth/state/x.cpp"
status=0
output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
if [[ $status != 0 ]]; then
    echo "FAIL: one feature reading another was refused: $output"
    failures=$((failures + 1))
fi
printf '#pragma once\n#include "features/staff/stocks/state/entree.h"\n' >"$work/src/features/staff/achats/models/bon_commande.h"
status=0
output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
if [[ $status == 0 || $output != *"features/staff/achats and features/staff/stocks include each other"* ]]; then
    echo "FAIL: two features including each other passed the check: $output"
    failures=$((failures + 1))
fi

# The web program's files: what its entry files reach. A staff file reached is refused, unless the
# project's list of those already there holds it; a listed one no longer there fails as well.
rm -rf "$work/src" "$work/web" "$work/cmake" "$work/scripts"
mkdir -p "$work/src/app/routes" "$work/src/features/staff/pos/sheets" "$work/web" "$work/cmake" "$work/scripts"
cp "$web_lister" "$work/cmake/web_sources.py"
# A comment holding a parenthesis sits between the seeds: the second one is still an entry file.
printf 'set(tavik_web_seeds app/routes/guest_routes.cpp\n    # the entry (the guests)\n    app/routes/other.cpp)\n' >"$work/web/web_program.cmake"
printf '// nothing\n' >"$work/src/app/routes/guest_routes.cpp"
printf '#include "features/staff/pos/sheets/guard.h"\n' >"$work/src/app/routes/other.cpp"
printf '#pragma once\n' >"$work/src/features/staff/pos/sheets/guard.h"
web_case() {
    local what=$1 expected=$2 status=0 output
    output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
    if [[ $expected == refused && ($status == 0 || $output != *"$3"*) ]]; then
        echo "FAIL: $what passed the check"
        failures=$((failures + 1))
    elif [[ $expected == passed && $status != 0 ]]; then
        echo "FAIL: $what was refused: $output"
        failures=$((failures + 1))
    fi
}
web_case "a staff header reached by the web program" refused "features/staff/pos/sheets/guard.h is in the web program"
printf '# known\nfeatures/staff/pos/sheets/guard.h is in the web program\n' >"$work/scripts/check-layers.known"
web_case "a staff header the list holds" passed
printf '// nothing\n' >"$work/src/app/routes/other.cpp"
web_case "a listed file no longer reached" refused "no longer holds"

# The areas' module: its folders as src/CMakeLists.txt lists them, one of them after a comment
# holding a parenthesis. A file outside them including one of theirs is refused.
# file | line | 1 when refused
area_cases=(
    'app/routes/app_routes.cpp|#include "app/areas/staff_routes.h"|1'
    'app/bootstrap.cpp|#include "features/onboarding/pages/flow_page.h"|1'
    'app/bootstrap.cpp|#include "features/onboarding/state/onboarding_needs.h"|0'
    'app/bootstrap.cpp|#include "features/onboarding/widgets/state/step_state.h"|0'
    'shared/widgets/link.cpp|#include "features/staff/pos/models/cart.h"|1'
    'features/client_web/pages/menu.cpp|#include <features/admin/models/resto.h>|1'
    'features/onboarding/state/onboarding_needs.cpp|#include "features/staff/pos/models/cart.h"|1'
    'modules/areas/entry.cpp|#include "app/routes/area_tables.h"|0'
    'app/routes/app_routes.cpp|#include "app/areas_names.h"|0'
    'app/routes/app_routes.cpp|#include "features/staffing/pages/page.h"|0'
    'app/areas/stocks_routes.cpp|#include "features/staff/stocks/pages/stock_page.h"|0'
    'app/areas/area_tables_built_in.cpp|#include "features/onboarding/pages/flow_page.h"|0'
    'features/onboarding/pages/flow_page.cpp|#include "app/areas/onboarding_steps.h"|0'
    'features/staff/stocks/pages/stock_page.cpp|#include "app/routes/route_entries.h"|0'
)
rm -rf "$work/web" "$work/cmake" "$work/scripts"
areas_cmake='set(tavik_areas_folders features/staff features/admin
    # the route tables (and seams) that build them
    app/areas)
set(tavik_areas_screen_folders features/onboarding)
'
run_cases "$areas_cmake" "${area_cases[@]}"
# A source tree whose CMakeLists.txt no longer declares the areas' folders cannot be checked.
rm -rf "$work/src"
mkdir -p "$work/src/app"
printf 'set(tavik_areas_ui "^features/staff/")\n' >"$work/src/CMakeLists.txt"
printf '#include "features/staff/pos/pages/pos_page.h"\n' >"$work/src/app/bootstrap.cpp"
status=0
output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
if [[ $status == 0 || $output != *"areas' folders are not declared"* ]]; then
    echo "FAIL: a tree without the areas' folders declared passed: $output"
    failures=$((failures + 1))
fi

((failures == 0)) && echo "check-layers: every case as expected"
exit $((failures != 0))
