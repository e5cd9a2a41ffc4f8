#!/usr/bin/env bash
# scripts/check-catches over small trees: each case writes one file and says whether the check must
# refuse it; then the list of catches already there, which may only shrink.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | text (\\n between lines) | 1 when refused.
cases=(
    'features/staff/stocks/pages/stock_page.cpp|    } catch (const AppException& e) {\n        toast(e);\n    }|1'
    'features/staff/stocks/sheets/stock_sheet.cpp|    } catch (...) {\n    }|1'
    'features/staff/stocks/widgets/stock_row.cpp|    } catch (const NotFoundException&) {  // the row went: read the list again\n    }|0'
    'features/staff/stocks/widgets/stock_row.cpp|    } catch (const AppException&) {\n        // a refusal keeps the typed quantity\n    }|0'
    'features/staff/stocks/state/stock_notifier.cpp|    } catch (const AppException& e) {\n        fail(e);\n    }|0'
    'features/staff/stocks/data/stock_api.cpp|    } catch (...) {\n    }|0'
    'features/staff/stocks/pages/stock_page.cpp|    // catch (nothing) here: the runner shows it\n    run();|0'
    'shared/widgets/retry_box.cpp|    } catch (...) {\n    }|0'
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
mkdir -p "$work/src/features/staff/stocks/pages" "$work/scripts"
page=$work/src/features/staff/stocks/pages/stock_page.cpp
printf '    } catch (const AppException&) {\n    }\n    } catch (...) {\n    }\n' >"$page"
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
echo 'features/staff/stocks/pages/stock_page.cpp 2' >"$work/scripts/check-catches.known"
list_case "a file with its listed count" passed
echo 'features/staff/stocks/pages/stock_page.cpp 1' >"$work/scripts/check-catches.known"
list_case "a file with more than listed" refused "stock_page.cpp"
echo 'features/staff/stocks/pages/stock_page.cpp 3' >"$work/scripts/check-catches.known"
list_case "a file with fewer than listed" refused "check-catches.known"

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "check-catches: all cases pass"
