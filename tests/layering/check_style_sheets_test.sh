#!/usr/bin/env bash
# scripts/check-style-sheets over small trees: each case writes one file and says whether the
# check must refuse it; then the list of calls already there, which may only shrink.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | text (\\n between lines) | 1 when refused. The widget a sheet is set on decides, whatever
# the file's name: the class of the member or class body the call sits in, or the receiver's name.
cases=(
    'features/staff/stocks/widgets/stock_row.cpp|StockRow::StockRow(QWidget* parent) : QWidget(parent) {\n    badge->setStyleSheet(u"QLabel { color: red; }"_s);\n}|1'
    'features/staff/stocks/widgets/stock_row.cpp|StockRow::StockRow(QWidget* parent) : QWidget(parent) {\n    setStyleSheet(rules(c));\n}|1'
    'features/staff/stocks/pages/stock_page.cpp|StockPage::StockPage(Scope scope) {\n    divider->setStyleSheet(u"background: red;"_s);\n}|1'
    'features/staff/stocks/pages/stock_page.cpp|StockPage::StockPage(Scope scope) {\n    setStyleSheet(stockPageSheet(c));\n}|0'
    'features/staff/stocks/sheets/count_sheet.cpp|CountSheet::CountSheet() {\n    setStyleSheet(u"#countSheet { border-radius: 20px; }"_s);\n}|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|FournisseursListeSheet::FournisseursListeSheet(QWidget* parent) : QWidget(parent) {\n    setStyleSheet(sheetRules(c));\n}|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|void StockDialogCard::build() {\n    setStyleSheet(sheetRules(c));\n}|0'
    'features/staff/exploitation/pages/addition.cpp|AdditionPageBase::AdditionPageBase() {\n    setStyleSheet(additionRules(c));\n}|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|QWidget* stockBlock(QWidget* page) {\n    page->setStyleSheet(pageRules(c));\n}|0'
    'features/staff/stocks/widgets/stock_blocks.cpp|StockSheet::StockSheet() {\n    this->setStyleSheet(rules(c));\n}|1'
    'features/staff/stocks/widgets/stock_blocks.cpp|StockSheet::StockSheet() {\n    homepage->setStyleSheet(rules(c));\n}|1'
    'features/staff/stocks/widgets/stock_blocks.cpp|HomepageBanner::HomepageBanner() {\n    setStyleSheet(rules(c));\n}|1'
    'shared/components/kit_chip.cpp|    setStyleSheet(chipRules(c));|0'
    'features/staff/stocks/widgets/stock_row.cpp|    // no setStyleSheet here: the page holds the rules|0'
    # A cell whose file is named after its page, setting a sheet of its own at each error.
    'features/staff/catalogue/widgets/menu_page_cells.cpp|void MenuCellFrame::setErrorBorder(bool error) {\n    setStyleSheet(cellRules(error));\n}|1'
    # A widget class of its own in a page's file, after the page's members.
    'features/staff/stocks/pages/stock_page.cpp|StockPage::StockPage() {\n}\n\nclass StockBadge : public QLabel {\n  public:\n    StockBadge() { setStyleSheet(rules()); }\n};|1'
    # A sheet declared with its body in a header, and a page's member setting its sheet from a lambda.
    'features/staff/stocks/widgets/count_view.h|class CountSheet : public QWidget {\n  public:\n    CountSheet() { setStyleSheet(rules()); }\n};|0'
    'features/staff/stocks/pages/stock_page.cpp|StockPage::StockPage() {\n    connect(x, &X::changed, this, [this] {\n        setStyleSheet(rules());\n    });\n}|0'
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
