#!/usr/bin/env bash
# KVB waiting for the toolkit, held against a naive front end: processor time while the
# toolkit runs, the delay from its end to the message, how fast messages are handled
# meanwhile; and KVB's start-up time. A benchmark, not a test: it exits 0 whatever the
# figures, and non-zero only when it could not set up.
#
#   bench/run-wait-bench.sh [-n RUNS] [--no-build]
#
# KVB_BENCH_PREFIX names the Wine prefix to run in (default build/wineprefix-bench, a copy
# of the tests' prefix). Nothing else may run in it: its wineserver's time is counted.
set -uo pipefail
export LC_ALL=C # the decimal point of $EPOCHREALTIME and awk
source "$(dirname "$0")/../scripts/common.sh"

usage() { echo "usage: $0 [-n RUNS] [--no-build]"; }

runs=3
build=1
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=${2:?}; shift 2 ;;
    --no-build) build=0; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

BENCH_OUT="$KVB_BUILD/bench"
BENCH_LOG="$BENCH_OUT/wait-bench.log"
prefix=${KVB_BENCH_PREFIX:-$KVB_BUILD/wineprefix-bench}
ticksPerSecond=$(getconf CLK_TCK)

# Only what the bench runs, so work in progress elsewhere in the tree cannot stop it.
bench_build() {
  cmake --preset mingw-wine -S "$KVB_ROOT" >/dev/null &&
    cmake --build --preset mingw-wine --target kvb_wait_bench kvb_keepalive
}

bench_prepare_prefix() {
  local from=$1 to=$2
  if [ ! -f "$to/.kvb-ready" ]; then
    rm -rf "$to"
    cp -a "$from" "$to"
  fi
}

in_prefix() {
  tr '\0' '\n' 2>/dev/null <"/proc/$1/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"
}

# The wineserver of our prefix; other prefixes may have theirs running.
server_pid() {
  local pid
  for pid in $(pgrep wineserver); do
    in_prefix "$pid" && { echo "$pid"; return 0; }
  done
  return 1
}

# The Linux process running a Windows executable of our prefix: Wine shows the Windows
# path as its command line.
exe_pid() {
  local pattern pid
  pattern="^$(printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g')"
  for pid in $(pgrep -i -f -- "$pattern"); do
    in_prefix "$pid" && { echo "$pid"; return 0; }
  done
  return 1
}

# utime + stime of a process (fields 14 and 15 of /proc/<pid>/stat), in clock ticks, into
# the variable named $2; read without forking, so the sample itself costs next to nothing.
cpu_ticks() {
  local line fields
  read -r line <"/proc/$1/stat" || return 1
  read -ra fields <<<"${line##*) }" # from field 3 on: the name may hold blanks
  printf -v "$2" '%s' $((fields[11] + fields[12]))
}

# The processor time used so far by the exe and by the wineserver, and the wall clock, at a
# point the bench names.
declare -A got sampleTime sampleExe sampleServer
sample() {
  sampleTime[$1]=$EPOCHREALTIME
  cpu_ticks "$exePid" "sampleExe[$1]" && cpu_ticks "$serverPid" "sampleServer[$1]" ||
    got[error]="cannot read the processor time at $1"
}

# Processor time between two sampled points, in % of one core: "total exe wineserver".
cpu_between() {
  awk -v hz="$ticksPerSecond" -v t0="${sampleTime[$1]}" -v t1="${sampleTime[$2]}" \
    -v e=$((sampleExe[$2] - sampleExe[$1])) -v s=$((sampleServer[$2] - sampleServer[$1])) 'BEGIN {
      core = hz * (t1 - t0) / 100 # ticks in 1 % of one core over that time
      printf "%.2f %.2f %.2f\n", (e + s) / core, e / core, s / core }'
}

# Runs the bench in one mode; its figures land in `got`, keyed as the bench prints them
# without "bench.", with the processor time as got[cpu*].
bench_run() {
  local mode=$1 key value exePid="" serverPid ignored
  got=()
  sampleTime=()
  serverPid=$(server_pid) || { got[error]="no wineserver for $WINEPREFIX"; return; }
  echo "== $mode" >>"$BENCH_LOG"
  while read -r key value; do
    value=${value%$'\r'}
    key=${key%$'\r'}
    echo "$key $value" >>"$BENCH_LOG"
    case $key in
      bench.exe) exePid=$(exe_pid "$value") || got[error]="no Linux process runs $value" ;;
      bench.wait_start | bench.wait_settled | bench.wait_stop) sample "${key#bench.}" ;;
      bench.*) got[${key#bench.}]=$value ;;
    esac
  done < <(timeout 120 wine "$BENCH_OUT/kvb_wait_bench.exe" "$mode" </dev/null 2>>"$BENCH_LOG")
  [ -z "${got[error]:-}" ] && [ -n "${sampleTime[wait_stop]:-}" ] || return
  read -r 'got[cpu_run]' ignored ignored <<<"$(cpu_between wait_start wait_stop)"
  if [ -n "${sampleTime[wait_settled]:-}" ]; then
    read -r 'got[cpu]' 'got[cpu_exe]' 'got[cpu_server]' <<<"$(cpu_between wait_settled wait_stop)"
  fi
}

median() {
  printf '%s\n' "$@" | grep -v '^$' | sort -g | awk '
    { v[NR] = $1 }
    END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
          else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Everything one table row needs, per target: the runs' values, space-separated.
declare -A series
WAIT_FIGURES=(cpu cpu_exe cpu_server cpu_run end_to_message_ms roundtrip_median_ms roundtrip_max_ms)

record_wait_run() {
  local target=$1 run=$2 figure
  if [ -n "${got[error]:-}" ] || [ -z "${got[cpu]:-}" ]; then
    kvb_log "run $run $target: failed: ${got[error]:-incomplete, see $BENCH_LOG}"
    return
  fi
  for figure in "${WAIT_FIGURES[@]}"; do
    series[$target.$figure]+=" ${got[$figure]}"
  done
  kvb_log "run $run $target: CPU ${got[cpu]} % (exe ${got[cpu_exe]}," \
    "wineserver ${got[cpu_server]}; whole run ${got[cpu_run]})," \
    "end to message ${got[end_to_message_ms]} ms," \
    "round trip median ${got[roundtrip_median_ms]} max ${got[roundtrip_max_ms]} ms" \
    "(${got[roundtrip_count]} sent, ${got[roundtrip_unanswered]} unanswered)"
}

# "yes" when the median is at most the target.
meets() {
  awk -v v="$1" -v t="$2" 'BEGIN { print (v != "n/a" && v + 0 <= t + 0) ? "yes" : "NO" }'
}

print_row() {
  local label=$1 figure=$2 target=${3:-} kvb reference
  kvb=$(median ${series[kvb.$figure]:-})
  reference=$(median ${series[reference.$figure]:-})
  if [ -n "$target" ]; then
    printf '%-44s %10s %10s %9s %6s\n' "$label" "$kvb" "$reference" "<= $target" "$(meets "$kvb" "$target")"
  else
    printf '%-44s %10s %10s\n' "$label" "$kvb" "$reference"
  fi
}

[ "$build" = 1 ] && { kvb_install_missing && bench_build || exit 1; }
for exe in kvb_wait_bench.exe kvb_reference_wait.exe; do
  [ -f "$BENCH_OUT/$exe" ] || { kvb_log "$BENCH_OUT/$exe is missing: build first"; exit 1; }
done

kvb_start_xvfb
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; kvb_stop_xvfb' EXIT
kvb_prepare_prefix "$KVB_BUILD/wineprefix"
bench_prepare_prefix "$KVB_BUILD/wineprefix" "$prefix"
export WINEPREFIX=$prefix
# One persistent server and Wine's services up before the first run, as for the tests, so
# no run pays for their start and none holds on to the pipe the bench's lines come through.
wineserver -k 2>/dev/null || true
wineserver -p
wine "$KVB_BUILD/tools/kvb_keepalive.exe" </dev/null >/dev/null 2>&1 &
wine cmd.exe /c exit </dev/null >/dev/null 2>&1

: >"$BENCH_LOG"
startups=()
for run in $(seq 1 "$runs"); do
  for target in kvb reference; do
    bench_run "$target"
    record_wait_run "$target" "$run"
  done
  bench_run startup
  if [ -n "${got[startup_ms]:-}" ]; then
    startups+=("${got[startup_ms]}")
    kvb_log "run $run startup: ${got[startup_ms]} ms"
  else
    kvb_log "run $run startup: failed: ${got[error]:-see $BENCH_LOG}"
  fi
done

echo
echo "KVB against the naive reference while the toolkit runs 10 s: median of $runs runs"
printf '%-44s %10s %10s %9s %6s\n' "" "KVB" "reference" "target" "KVB ok"
echo "CPU while the toolkit runs, % of one core:"
print_row "  after its first second, exe + wineserver" cpu 1
print_row "    of it in the exe" cpu_exe
print_row "    of it in the wineserver" cpu_server
print_row "  whole run, the toolkit's own start too" cpu_run
print_row "toolkit end to message box, ms" end_to_message_ms 250
print_row "message round trip, median ms" roundtrip_median_ms 50
print_row "message round trip, max ms" roundtrip_max_ms 50
echo "KVB start-up, CreateProcess to FrmMain shown: $(median "${startups[@]}") ms (median of ${#startups[@]})"
echo "raw lines: $BENCH_LOG"
exit 0
