#!/usr/bin/env bash
# scripts/check-resources over small trees: a resource file with and without its registration.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources/anim" "$work/src/widgets"
touch "$work/resources/anim/my-anims.qrc"
failures=0
expect() {
    local want=$1 what=$2 status=0
    "$checker" "$work/resources" "$work/src" >/dev/null 2>&1 || status=$?
    if [[ $want == refused && $status == 0 ]] || [[ $want == passed && $status != 0 ]]; then
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
printf 'void f() {}\n' >"$work/src/widgets/view.cpp"
expect refused "a resource file nobody registers passed"
printf '// Q_INIT_RESOURCE(my_anims) in a comment\n' >"$work/src/widgets/view.cpp"
expect refused "a registration in a comment passed"
printf 'static void init() {\n    Q_INIT_RESOURCE(my_anims);\n}\n' >"$work/src/widgets/view.cpp"
expect passed "a registered resource file was refused"
exit $((failures > 0))
