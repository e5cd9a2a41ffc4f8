#!/usr/bin/env bash
# scripts/check-metrics over small trees: each case writes one file and says whether the check must
# refuse it; then the list of findings already there, which may only shrink.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | text (\\n between lines) | 1 when refused.
cases=(
    'features/staff/stocks/widgets/stock_row.cpp|    painter.drawRoundedRect(QRectF(rect()), 12, 12);|1'
    'features/staff/stocks/widgets/stock_row.cpp|    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),\n                        12.0, 12.0);|1'
    'features/staff/stocks/widgets/stock_row.cpp|    drawRounded(painter, QRectF(rect()), 12);|1'
    'features/staff/stocks/widgets/stock_row.cpp|    drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), radius::card);|0'
    'features/staff/stocks/widgets/stock_row.cpp|    addRounded(path, box, pillRadius(box.height()));|0'
    'features/staff/stocks/widgets/stock_row.cpp|    painter.drawRoundedRect(box, r, r);|0'
    'features/staff/stocks/pages/stock_page.cpp|constexpr int kStockGridSpacing = 26;|1'
    'features/staff/stocks/pages/stock_page.cpp|    static constexpr qreal kBadgeRadius = 5.5;|1'
    'features/staff/stocks/pages/stock_page.cpp|constexpr int kMaxRows = 50;|0'
    'features/staff/stocks/pages/stock_page.cpp|inline constexpr int kMarginMinutes = 30;|0'
    'features/staff/stocks/pages/stock_page.cpp|inline constexpr int kMarginPx = 30;|1'
    'features/staff/stocks/pages/stock_page.cpp|constexpr int kStockGridSpacing = space::formGrid;|0'
    'shared/components/kit_chip.cpp|    painter.drawRoundedRect(QRectF(rect()), 12, 12);|1'
    'shared/components/kit_chip.cpp|    drawRounded(painter, QRectF(rect()), radius::chip);|0'
    'shared/components/kit_chip_row.cpp|constexpr int kChipRowGap = 6;|1'
    'features/staff/stocks/widgets/stock_row.cpp|    auto* flow = new FlowLayout(host, 6, 2);|1'
    'shared/widgets/coffre_explorateur.cpp|    auto* flow = new FlowLayout(infos, 10, space::s4);|1'
    'features/staff/stocks/widgets/stock_row.cpp|    auto* flow = new FlowLayout(host, space::s8, space::s4);|0'
    'features/staff/stocks/widgets/stock_row.cpp|    auto* flow = new FlowLayout(host);|0'
    'theme/app_metrics.h|constexpr int kCardRadius = 12;|0'
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r file line refused <<<"$c"
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$file")"
    printf '%b\n' "$line" >"$work/src/$file"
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

# The list: what it holds passes, one more fails, one fewer asks for the list to shrink.
rm -rf "$work/src"
mkdir -p "$work/src/features/staff/stocks/widgets" "$work/scripts"
row=$work/src/features/staff/stocks/widgets/stock_row.cpp
printf '    p.drawRoundedRect(a, 5, 5);\n    p.drawRoundedRect(b, 3, 3);\n' >"$row"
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
echo 'radius features/staff/stocks/widgets/stock_row.cpp 2' >"$work/scripts/check-metrics.known"
list_case "a file with its listed count" passed
echo 'radius features/staff/stocks/widgets/stock_row.cpp 1' >"$work/scripts/check-metrics.known"
list_case "a file with more than listed" refused "stock_row.cpp"
echo 'radius features/staff/stocks/widgets/stock_row.cpp 3' >"$work/scripts/check-metrics.known"
list_case "a file with fewer than listed" refused "check-metrics.known"

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "check-metrics: all cases pass"
