#!/usr/bin/env bash
# scripts/floors over small trees: each case writes its files (path=includes, ';' between files and
# ',' between includes) and the lines the measure must print.
set -euo pipefail
measure=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# files | floors | staff chain's floors | arrows back up | circles
cases=(
    # A screen over the core over the platform: three floors, the staff chain all of them.
    'platform/os/a.h=;core/api/b.h=platform/os/a.h;features/staff/stocks/pages/p.cpp=core/api/b.h|3|3|0|0'
    # Two areas that include each other are one circle on one floor.
    'core/b.h=;features/staff/stocks/pages/p.cpp=features/staff/achats/models/m.h,core/b.h;features/staff/achats/models/m.h=features/staff/stocks/models/s.h;features/staff/stocks/models/s.h=|2|2|0|1'
    # A seam: the area declares, app/ defines; an include of a file the tree does not hold is no arrow.
    'features/staff/pos/widgets/pos_other_area_screens.h=;app/routes/pos_other_area_screens.cpp=features/staff/pos/widgets/pos_other_area_screens.h,QWidget|2|1|1|0'
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r tree floors staff back circles <<<"$c"
    rm -rf "$work/src"
    IFS=';' read -ra entries <<<"$tree"
    for entry in "${entries[@]}"; do
        file=${entry%%=*}
        includes=${entry#*=}
        mkdir -p "$work/src/$(dirname "$file")"
        : >"$work/src/$file"
        IFS=',' read -ra targets <<<"$includes"
        for target in "${targets[@]}"; do
            [[ -n $target ]] && printf '#include "%s"\n' "$target" >>"$work/src/$file"
        done
    done
    output=$("$measure" "$work/src")
    for expected in "floors: $floors" "staff chain: $staff floors" "arrows back up: $back" "circles: $circles"; do
        if [[ $output != *"$expected"* ]]; then
            echo "FAIL: $tree: no '$expected' in:"
            echo "$output"
            failures=$((failures + 1))
        fi
    done
done
exit $((failures > 0))
