#!/usr/bin/env bash
# scripts/check-style-sheets over small trees: each case writes one file and says whether the
# check must refuse it; then the list of calls already there, which may only shrink.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | line | 1 when refused
cases=(
    'features/staff/stocks/widgets/stock_row.cpp|    badge->setStyleSheet(u"QLabel { color: red; }"_s);|1'
    'features/staff/stocks/widgets/stock_row.cpp|    setStyleSheet(rules(c));|1'
    'features/staff/stocks/pages/stock_page.cpp|    divider->setStyleSheet(u"background: red;"_s);|1'
    'features/staff/stocks/pages/stock_page.cpp|    setStyleSheet(stockPageSheet(c));|0'
    'features/staff/stocks/sheets/count_sheet.cpp|    setStyleSheet(u"#countSheet { border-radius: 20px; }"_s);|0'
    'features/staff/stocks/widgets/fournisseurs_liste_sheet.cpp|    setStyleSheet(sheetRules(c));|0'
    'features/staff/stocks/widgets/stock_dialogs.cpp|    setStyleSheet(sheetRules(c));|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|    page->setStyleSheet(pageRules(c));|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|    this->setStyleSheet(rules(c));|1'
    'features/staff/stocks/widgets/stock_blocks.cpp|    homepage->setStyleSheet(rules(c));|1'
    'shared/components/kit_chip.cpp|    setStyleSheet(chipRules(c));|0'
    'features/staff/stocks/widgets/stock_row.cpp|    // no setStyleSheet here: the page holds the rules|0'
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r file line refused <<<"$c"
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$file")"
    printf '%s\n' "$line" >"$work/src/$file"
    status=0
    output=$("$checker" "$work/src" 2>&1) || status=$?
    if [[ $refused == 1 && ($status == 0 || $output != *"src/$file"*) ]]; then
        echo "FAIL: $file: '$line' passed the check"
        failures=$((failures + 1))
    elif [[ $refused == 0 && $status != 0 ]]; then
        echo "FAIL: $file: '$line' was refused: $output"
        failures=$((failures + 1))
    fi
done

# The list: a listed call passes, one more fails, one fewer asks for the list to shrink.
rm -rf "$work/src"
mkdir -p "$work/src/features/staff/stocks/widgets" "$work/scripts"
row=$work/src/features/staff/stocks/widgets/stock_row.cpp
printf '    a->setStyleSheet(x);\n    b->setStyleSheet(y);\n' >"$row"
list_case() {
    local what=$1 expected=$2 status=0 output
    output=$("$checker" "$work/src" 2>&1) || status=$?
    if [[ $expected == refused && ($status == 0 || $output != *"$3"*) ]]; then
        echo "FAIL: $what passed the check"
        failures=$((failures + 1))
    elif [[ $expected == passed && $status != 0 ]]; then
        echo "FAIL: $what was refused: $output"
        failures=$((failures + 1))
    fi
}
printf '# known\nfeatures/staff/stocks/widgets/stock_row.cpp 2\n' >"$work/scripts/check-style-sheets.known"
list_case "two listed calls" passed
printf '    a->setStyleSheet(x);\n    b->setStyleSheet(y);\n    c->setStyleSheet(z);\n' >"$row"
list_case "a third call in a listed file" refused "3 calls outside a page or a sheet, 2 listed"
printf '    a->setStyleSheet(x);\n' >"$row"
list_case "a call moved without the list shrinking" refused "lists 2 calls, 1 left"
printf '// none\n' >"$row"
list_case "a listed file with none left" refused "take it off"

((failures == 0)) && echo "check-style-sheets: every case as expected"
exit $((failures != 0))
