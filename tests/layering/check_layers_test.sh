#!/usr/bin/env bash
# scripts/check-layers over small trees: each case writes one file and says whether the check
# must refuse it.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/qtwidgets"
touch "$work/qtwidgets/QWidget" "$work/qtwidgets/qwidget.h"

# file | line | 1 when refused
cases=(
    'core/auth/hooks.cpp|#include "shared/components/toast/toast.h"|1'
    'core/ws/manager.h|#  include "features/staff/pos/pages/pos_page.h"|1'
    'platform/routing/engine.cpp|#include "router/app_router.h"|1'
    'platform/os/facade.cpp|#include <app/tavik_app.h>|1'
    'core/toast/toast_queue.h|#include "platform/time/clock.h"|0'
    'core/state/theme.h|#include <QWidget>|1'
    'core/api/client.cpp|#include <QtWidgets/QLabel>|1'
    'features/staff/stocks/state/stock_notifier.h|#include <QWidget>|1'
    'features/staff/stocks/models/stock.h|#include <qwidget.h>|1'
    'features/staff/stocks/utils/format.cpp|#include "shared/components/toast/toast.h"|1'
    'features/staff/stocks/data/stock_api.cpp|#include "features/staff/stocks/widgets/row.h"|1'
    'features/staff/stocks/state/stock_notifier.cpp|#include "features/staff/catalogue/models/tva.h"|0'
    'features/staff/stocks/pages/stock_page.cpp|#include <QWidget>|0'
    'shared/components/toggle_switch.cpp|#include "features/staff/stocks/widgets/row.h"|0'
    'features/staff/stocks/state/stock_notifier.h|// #include <QWidget> is for the pages|0'
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r file line refused <<<"$c"
    rm -rf "$work/src"
    mkdir -p "$work/src/$(dirname "$file")"
    printf '%s\n' "$line" >"$work/src/$file"
    status=0
    output=$("$checker" "$work/src" "$work/qtwidgets" 2>&1) || status=$?
    if [[ $refused == 1 && ($status == 0 || $output != *"src/$file:1:"*) ]]; then
        echo "FAIL: $file: '$line' passed the check"
        failures=$((failures + 1))
    elif [[ $refused == 0 && $status != 0 ]]; then
        echo "FAIL: $file: '$line' was refused: $output"
        failures=$((failures + 1))
    fi
done
((failures == 0)) && echo "check-layers: every case as expected"
exit $((failures != 0))
