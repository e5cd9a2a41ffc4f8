#!/usr/bin/env bash
# The demo back-end program starts on its own, as scripts/run-app starts it (a process without
# windows), prints its address and answers /livez. The end-to-end tests run the demo inside their
# own process, so they would not see the program fail at start.
set -uo pipefail
program=${1:?the tavik-demo-backend program}
log=$(mktemp)
receipts=$(mktemp -d)
# A database of the test's own, never the user's.
"$program" --port 0 --receipts "$receipts" --database "$receipts/demo.sqlite" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$log" "$receipts"' EXIT
url=""
for _ in $(seq 1 300); do
    url=$(sed -n 's/^tavik-demo-backend listening on //p' "$log")
    [[ -n "$url" ]] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$log"
        echo "FAIL: the demo back-end stopped before it listened"
        exit 1
    fi
    sleep 0.1
done
if [[ -z "$url" ]]; then
    cat "$log"
    echo "FAIL: the demo back-end gave no address"
    exit 1
fi
port=${url#http://127.0.0.1:}
port=${port%%/*}
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /livez HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
answer=""
read -r answer <&3 || true
exec 3<&-
if [[ "$answer" != *" 200 "* ]]; then
    echo "FAIL: /livez answered: $answer"
    exit 1
fi
echo "the demo back-end listens on $url"
