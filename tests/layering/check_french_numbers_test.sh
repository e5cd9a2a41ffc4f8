#!/usr/bin/env bash
# scripts/check-french-numbers over small trees: a screen writing a number with a point, the same
# conversion outside the screens, in a comment, or named in the list of lines allowed.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/features/caisse/pages" "$work/src/features/caisse/data" "$work/src/shared/widgets"
allowed="$work/allowed"
: >"$allowed"
failures=0
expect() {
    local want=$1 what=$2 status=0
    "$checker" "$work/src" "$allowed" >/dev/null 2>&1 || status=$?
    if [[ $want == refused && $status == 0 ]] || [[ $want == passed && $status != 0 ]]; then
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
page="$work/src/features/caisse/pages/caisse_page.cpp"
printf 'void f(QLabel* l, double x) { l->setText(formatNombreFr(x)); }\n' >"$page"
expect passed "a number written through the French helper was refused"
for conversion in "QString::number(x, 'f', 2)" "QString::number(x,'g')" "shortestDecimalText(x)" \
    "QString(\"%%1\").arg(x, 0, 'f', 1)" "QString::asprintf(\"%%.2f\", x)" "QLocale::c().toString(x)" \
    "QString::fromStdString(std::to_string(x))" "QString::number(double(n) / 3)"; do
    printf "void f(QLabel* l, double x, int n) { l->setText(%s); }\n" "$conversion" >"$page"
    expect refused "a screen writing $conversion passed"
done
printf 'void f(QLabel* l, double x) { l->setText(QString::number(x, %sf%s, 2)); }\n' "'" "'" >"$page"
cp "$page" "$work/src/shared/widgets/total_row.cpp"
printf 'void f(QLabel* l, double x) { l->setText(formatNombreFr(x)); }\n' >"$page"
expect refused "a shared widget writing a point passed"
rm "$work/src/shared/widgets/total_row.cpp"
printf "QByteArray body(double x) { return QByteArray::number(x) + QString::number(x, 'f', 2).toUtf8(); }\n" \
    >"$work/src/features/caisse/data/caisse_api.cpp"
expect passed "a request body's number was refused"
printf "    // QString::number(x, 'f', 2) would write a point\n" >>"$page"
expect passed "a comment was refused"
printf "void g(QLabel* l, double x) { l->setText(QString::number(x, 'f', 1)); }\n" >>"$page"
expect refused "a second conversion in the page passed"
printf "features/caisse/pages/caisse_page.cpp|QString::number(x, 'f', 1)|as the ticket prints it\n" >"$allowed"
expect passed "a line named in the list was refused"
printf "features/caisse/pages/autre_page.cpp|QString::number(x, 'f', 1)|another file\n" >"$allowed"
expect refused "a line named for another file passed"
exit $((failures > 0))
