#!/usr/bin/env bash
# scripts/format-check over a small repository of its own: one file laid out otherwise among
# thousands (a list longer than a pipe holds) is refused; the same files formatted pass.
set -euo pipefail
checker=$1
style=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/src"
cp "$checker" "$work/scripts/format-check"
cp "$style" "$work/.clang-format"
for i in $(seq 1 3000); do printf 'int value%d();\n' "$i" >"$work/src/file_with_a_long_name_$i.h"; done
printf 'int  main( ) { return 0 ; }\n' >"$work/src/zz_last.cpp"
git -C "$work" init -q
git -C "$work" add .
failures=0
expect() {
    local want=$1 what=$2 status=0
    "$work/scripts/format-check" >/dev/null 2>&1 || status=$?
    if [[ $want == refused && $status == 0 ]] || [[ $want == passed && $status != 0 ]]; then
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
expect refused "a file laid out otherwise, among thousands, passed"
clang-format -i "$work/src/zz_last.cpp"
expect passed "formatted files were refused"
exit $((failures > 0))
