#!/usr/bin/env bash
# Keeping a bank before an import, side by side in one run: KVB's checked copy, a plain
# CopyFileW, CopyFileW followed by FlushFileBuffers (the fair baseline: the bytes on the disk
# when it returns, as with KVB's), and cp followed by sync of the copy; for 500 MB and 2 GB,
# warm (the source read just before) and cold (the page cache dropped before each copy).
# Then the round trip of a message to KVB's window while KVB.exe keeps a 500 MB bank.
# A benchmark, not a test: it exits 0 whatever the figures, non-zero only when it could not
# set up or a step failed.
#
#   bench/run-copy-bench.sh [-n RUNS] [--sizes "500 2048"] [--no-build] [--no-window]
#
# It runs in a Wine prefix of its own, build/wineprefix-copy-bench (a copy of the tests'
# prefix); KVB_BENCH_PREFIX picks another. It writes its files under build/bench/copy-data,
# needs twice the largest size free there, and deletes them when it ends.
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../scripts/common.sh"

runs=3
sizes="500 2048"
build=1
window=1
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=${2:?}; shift 2 ;;
    --sizes) sizes=${2:?}; shift 2 ;;
    --no-build) build=0; shift ;;
    --no-window) window=0; shift ;;
    *) echo "usage: $0 [-n RUNS] [--sizes \"MB ...\"] [--no-build] [--no-window]" >&2; exit 2 ;;
  esac
done

prefix=${KVB_BENCH_PREFIX:-$KVB_BUILD/wineprefix-copy-bench}
bench_exe="$KVB_BUILD/bench/kvb_copy_bench.exe"
log="$KVB_BUILD/bench/copy-bench.log"
data="$KVB_BUILD/bench/copy-data"
drop=/proc/sys/vm/drop_caches

if [ "$build" = 1 ]; then
  kvb_install_missing &&
    cmake --preset mingw-wine -S "$KVB_ROOT" >/dev/null &&
    cmake --build --preset mingw-wine -j4 --target kvb_copy_bench || exit 1
fi
[ -f "$bench_exe" ] || { kvb_log "$bench_exe is missing: build first"; exit 1; }

kvb_start_xvfb
trap 'rm -rf "$data"; WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; kvb_stop_xvfb' EXIT
kvb_prepare_prefix "$KVB_BUILD/wineprefix"
if [ ! -f "$prefix/.kvb-ready" ]; then
  rm -rf "$prefix"
  cp -a "$KVB_BUILD/wineprefix" "$prefix"
fi
export WINEPREFIX=$prefix
# One wineserver for the whole run, so no copy pays for starting it.
wineserver -p

temps="warm"
if sync && echo 3 >"$drop" 2>/dev/null; then
  temps="warm cold"
else
  kvb_log "the page cache cannot be dropped here ($drop): warm runs only"
fi

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
now_ns() { date +%s%N; }

# Prints the milliseconds one copy took; the copy's target is gone again afterwards.
copy_once() {
  local method=$1 from=$2 to=$3 ms
  rm -f "$to" "$to.kvb-partial"
  sync
  if [ "$temp" = cold ]; then echo 3 >"$drop"; else cat "$from" >/dev/null; fi
  if [ "$method" = cp-sync ]; then
    local start; start=$(now_ns)
    cp "$from" "$to" && sync "$to" || return 1
    ms=$(( ($(now_ns) - start) / 1000000 ))
  else
    ms=$(wine "$bench_exe" copy "$method" "$(windows_path "$from")" "$(windows_path "$to")" \
           </dev/null 2>/dev/null | tr -d '\r' | awk '$1 == "bench.copy_ms" { print $2 }')
    [ -n "$ms" ] || return 1
  fi
  rm -f "$to"
  sync
  echo "$ms"
}

: >"$log"
status=0
mkdir -p "$data"
for size in $sizes; do
  from="$data/bank-$size"
  # Lines of text rather than zeros, so nothing on the way can skip or shrink them.
  yes 'KVB copy bench: a bank of sound, or something as incompressible to a copy' |
    head -c "$((size << 20))" >"$from"
  for temp in $temps; do
    for run in $(seq "$runs"); do
      for method in kvb copyfilew copyfilew-flush cp-sync; do
        if ! ms=$(copy_once "$method" "$from" "$data/copy"); then
          echo "bench.error $method of $size MB failed" | tee -a "$log"
          status=1
          continue
        fi
        echo "bench.copy $size $temp $method $run $ms" >>"$log"
        echo "  $size MB $temp run $run: $method $ms ms"
      done
    done
  done
  rm -f "$from"
done

printf '\nMedian ms of %s runs, and the ratio to CopyFileW + FlushFileBuffers:\n' "$runs"
printf '  %-13s %16s %16s %16s %16s\n' "" "KVB copy" "CopyFileW" "CopyFileW+Flush" "cp + sync"
awk '
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  $1 == "bench.copy" { key = $2 " MB " $3; seen[key] = 1; times[key, $4] = times[key, $4] " " $6 }
  END {
    split("kvb copyfilew copyfilew-flush cp-sync", m, " ")
    for (key in seen) {
      base = median(times[key, "copyfilew-flush"])
      line = sprintf("  %-13s", key)
      for (i = 1; i <= 4; i++) {
        t = median(times[key, m[i]])
        line = line sprintf(" %8d (%5.2fx)", t, base ? t / base : 0)
      }
      print line
    }
  }' "$log" | sort -k1,1n -k3,3r

if [ "$window" = 1 ]; then
  wine "$bench_exe" window "$runs" </dev/null 2>&1 | tr -d '\r' | tee -a "$log" |
    awk '
      $1 == "bench.run" { print "  window run " substr($0, index($0, $2)) }
      $1 == "bench.error" { print "FAILED: " substr($0, index($0, $2)); failed = 1 }
      $1 ~ /_ms/ { sub(/^bench\./, "", $1); figure[$1] = $2 }
      END {
        if (failed) exit 1
        printf "KVB window round trip while it keeps a 500 MB bank, median of the runs:\n"
        printf "  median %s ms, longest of a run %s ms\n", figure["roundtrip_median_ms"], figure["roundtrip_max_ms_median"]
      }' || status=1
fi
kvb_log "raw lines: $log"
exit "$status"
