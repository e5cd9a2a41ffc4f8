#!/usr/bin/env bash
# The co_await check over its two fixtures: it must name every awaited call given a braced
# temporary in the refused one (and fail), and pass the accepted one.
set -euo pipefail
checker=$1
fixtures=$(dirname "$0")/coawait_fixture
failures=0

status=0
output=$("$checker" "$fixtures/refused.txt" 2>&1) || status=$?
if [[ $status != 1 ]]; then
    echo "FAIL: the refused fixture exited with $status"
    failures=$((failures + 1))
fi
for line in 3 4 5 6; do
    if [[ $output != *"refused.txt:$line: "* ]]; then
        echo "FAIL: line $line of the refused fixture was not named"
        failures=$((failures + 1))
    fi
done
if [[ $(printf '%s\n' "$output" | grep -c 'refused.txt:') != 4 ]]; then
    echo "FAIL: expected 4 places, got:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
fi

status=0
output=$("$checker" "$fixtures/accepted.txt" 2>&1) || status=$?
if [[ $status != 0 ]]; then
    echo "FAIL: the accepted fixture was refused:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
fi
exit $((failures > 0))
