#!/usr/bin/env bash
# Keeping a 500 MB bank before an import: KVB's checked copy against a plain CopyFileW of the
# same file, and the round trip of a message to KVB's window while KVB.exe keeps such a bank.
# A benchmark, not a test: it exits 0 whatever the figures, non-zero only when it could not
# set up or a step failed.
#
#   bench/run-copy-bench.sh [-n RUNS] [--no-build]
#
# It runs in a Wine prefix of its own, build/wineprefix-copy-bench (a copy of the tests'
# prefix); KVB_BENCH_PREFIX picks another. It needs about 2 GB free under the prefix's
# temporary folder.
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../scripts/common.sh"

runs=3
build=1
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=${2:?}; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "usage: $0 [-n RUNS] [--no-build]" >&2; exit 2 ;;
  esac
done

prefix=${KVB_BENCH_PREFIX:-$KVB_BUILD/wineprefix-copy-bench}
bench_exe="$KVB_BUILD/bench/kvb_copy_bench.exe"
log="$KVB_BUILD/bench/copy-bench.log"

if [ "$build" = 1 ]; then
  kvb_install_missing &&
    cmake --preset mingw-wine -S "$KVB_ROOT" >/dev/null &&
    cmake --build --preset mingw-wine -j4 --target kvb_copy_bench || exit 1
fi
[ -f "$bench_exe" ] || { kvb_log "$bench_exe is missing: build first"; exit 1; }

kvb_start_xvfb
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; kvb_stop_xvfb' EXIT
kvb_prepare_prefix "$KVB_BUILD/wineprefix"
if [ ! -f "$prefix/.kvb-ready" ]; then
  rm -rf "$prefix"
  cp -a "$KVB_BUILD/wineprefix" "$prefix"
fi
export WINEPREFIX=$prefix

WINEPREFIX="$prefix" wine "$bench_exe" "$runs" </dev/null 2>&1 | tr -d '\r' | tee "$log" |
  awk '
    $1 == "bench.run" { print "  run " substr($0, index($0, $2)) }
    $1 == "bench.error" { print "FAILED: " substr($0, index($0, $2)); failed = 1 }
    $1 ~ /_ms/ { sub(/^bench\./, "", $1); figure[$1] = $2 }
    END {
      if (failed) exit 1
      printf "500 MB bank, median of the runs:\n"
      printf "  checked copy (partial name, read-back compare, rename): %s ms\n", figure["checked_copy_median_ms"]
      printf "  plain CopyFileW:                                        %s ms\n", figure["plain_copyfilew_median_ms"]
      printf "  KVB window round trip while it keeps the bank, median:  %s ms\n", figure["roundtrip_median_ms"]
      printf "  KVB window round trip, longest of a run (median):       %s ms\n", figure["roundtrip_max_ms_median"]
    }'
status=${PIPESTATUS[3]}
kvb_log "raw lines: $log"
exit "$status"
