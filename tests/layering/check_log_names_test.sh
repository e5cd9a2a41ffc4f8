#!/usr/bin/env bash
# scripts/check-log-names over a small tree: a log line naming this program's function passes;
# one naming another framework's state class or an underscored method, in any of its forms, is
# refused; a comment and an ordinary underscored key pass.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/features/achats/pages"
page="$work/src/features/achats/pages/facture_page.cpp"
failures=0
expect() {
    local want=$1 what=$2 status=0
    "$checker" "$work/src" >/dev/null 2>&1 || status=$?
    if [[ $want == refused && $status == 0 ]] || [[ $want == passed && $status != 0 ]]; then
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
printf 'void f() { log(u"Unhandled exception in NouvelleFacturePage::save"_s); }\n' >"$page"
printf 'void g() { row.take("_last_email_sent_at_minutes_after"); }\n' >>"$page"
printf '// "_FacturePageState._load" was the old name\n' >>"$page"
expect passed "this program's names, a key and a comment were refused"
for text in '"Unhandled exception in _NouvelleFacturePageState._enregistrer"' '"CreateUserSheet._onCreer"' \
    '"_onSave"' '"_doFlushLoop"' '"AppException in _DetailsPageState._onDownloadPdf (code="'; do
    printf 'void f() { log(QStringLiteral(%s)); }\n' "$text" >"$page"
    expect refused "the text $text passed"
done
if ((failures > 0)); then
    exit 1
fi
echo "check-log-names: all cases hold"
