#!/usr/bin/env bash
# The guests' pages in Debian's Chromium, headless at phone size, against the demo back-end that
# serves the built web program on its own origin (guest_pages.cjs drives the page).
#
#   run_browser_test.sh DEMO_BACKEND WEB_ROOT OUTPUT_DIR [DRIVER]
#
# DRIVER is another script that drives the page the same way (bench/web_start.cjs times the start).
# Exits 77 (ctest's SKIP) when the web program is not built in WEB_ROOT (scripts/build-web).
# TAVIK_CHROMIUM names another Chromium than the one on PATH. Screenshots of each step go to
# OUTPUT_DIR/shots, the demo's log to OUTPUT_DIR/demo.log (and a driver's own demos' under OUTPUT_DIR,
# guest_pages.cjs's in OUTPUT_DIR/lanes).
set -euo pipefail
demo=$1
web_root=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
driver=${4:-$here/guest_pages.cjs}
# The suite's own time zone and locale, whatever the machine's (as the desktop tests' main sets
# them): the demo dates its rows and the browser shows its times in them.
export TZ=${TAVIK_TEST_TIME_ZONE:-UTC} LC_ALL=C.UTF-8
unset LANGUAGE

if [[ ! -f "$web_root/tavik-guest.html" ]]; then
    echo "SKIP: the web program is not built in $web_root (build it with scripts/build-web)"
    exit 77
fi
chromium=${TAVIK_CHROMIUM:-$(command -v chromium || true)}
if [[ -z "$chromium" ]]; then
    echo "browser test: Chromium is not installed (scripts/install-deps installs it)" >&2
    exit 1
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "browser test: node and npm are not installed (scripts/install-deps installs them)" >&2
    exit 1
fi

mkdir -p "$out"
# Absolute: the driver reads its node modules from there wherever it lies.
out=$(cd "$out" && pwd)
rm -rf "$out/shots"
mkdir -p "$out/shots"
# The driver's one dependency, exactly as locked, in the build folder (the clone stays clean).
cp "$here/package.json" "$here/package-lock.json" "$out/"
if ! cmp -s "$here/package-lock.json" "$out/node_modules/.tavik-installed-lock" 2>/dev/null; then
    (cd "$out" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$out/node_modules/.tavik-installed-lock"
fi

log="$out/demo.log"
# A database of the test's own, from the seed at each run: never the user's.
"$demo" --port 0 --web-root "$web_root" --receipts "$out/receipts" --database "$out/demo.sqlite" --reset \
    >"$log" 2>&1 &
demo_pid=$!
stop_demo() {
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
}
trap stop_demo EXIT

base_url=""
for _ in $(seq 1 100); do
    base_url=$(sed -n 's/^tavik-demo-backend listening on //p' "$log")
    [[ -n "$base_url" ]] && break
    if ! kill -0 "$demo_pid" 2>/dev/null; then
        cat "$log" >&2
        echo "browser test: the demo back-end did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ -z "$base_url" ]]; then
    echo "browser test: the demo back-end gave no address" >&2
    exit 1
fi

# The driver may start more demos of the same program for parts of its own (demo_backend.cjs).
TAVIK_ORIGIN=${base_url%/api} TAVIK_CHROMIUM="$chromium" TAVIK_SHOTS="$out/shots" \
    TAVIK_NODE_MODULES="$out/node_modules" TAVIK_OUT="$out" TAVIK_DEMO_BACKEND="$(realpath "$demo")" \
    TAVIK_WEB_ROOT="$(realpath "$web_root")" node "$driver"
