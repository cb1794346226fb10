#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a build folder of its own and fuzzes each
# for a bounded time, two at once (one core each): fuzz_langfile the
# language-file reader, fuzz_flag the flag-picture reader, fuzz_exploration
# the exploration files (read, write, read again), fuzz_shortforms the short
# forms of events and worldlines and the page's address (read, write, read
# again), fuzz_practice the practice sets (the answer among the choices, one
# choice right, the answer accepted). Each starts from the corpus kept in
# the repository (tests/fuzz/corpus/<target>, copied, never written back)
# and from its own seeds: the shipped files and a few on the edges of the
# rules. Fails on any crash, broken promise, leak, timeout or out-of-memory;
# prints for each target its executions per second of wall-clock time and
# per second of processor time (the wall rate falls whenever the process
# waits for a busy core; the processor rate does not), and the coverage
# reached. Afterwards the floor, a target that looks at nothing
# (fuzz_floor), runs alone for a few seconds, and each target's processor
# rate is given beside its.
#
# usage: scripts/fuzz.sh [BUILD] [SECONDS] [TARGET...]
#                          (BUILD-fuzz is used, BUILD defaulting to "build";
#                          SECONDS for each target, 60 or FUZZ_SECONDS; the
#                          floor FUZZ_FLOOR_SECONDS, 5, 0 for none; all
#                          targets unless some are named)
#
# The kept corpus is refreshed from a longer run by merging into an empty
# folder, one target at a time, e.g.
#   BUILD-fuzz/fuzz_langfile -merge=1 NEW BUILD-fuzz/corpus/langfile tests/fuzz/corpus/langfile
# and putting NEW in place of tests/fuzz/corpus/langfile.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-build}
case "$base" in /*) ;; *) base="$here/$base" ;; esac
out="${base%/}-fuzz"
seconds=${2:-${FUZZ_SECONDS:-60}}
floor_seconds=${FUZZ_FLOOR_SECONDS:-5}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 2 ] && jobs=2
targets=(langfile flag exploration shortforms practice)
[ $# -gt 2 ] && targets=("${@:3}")

CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$jobs"

# Seeds of the text reader: the shipped files, and variants that sit on the
# edges of the rules.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/langfile" "$seeds/flag" "$seeds/exploration" "$seeds/shortforms" "$seeds/practice"
lang="$seeds/langfile"
cp "$here"/resources/lang/*.lng "$lang/"
sample=$(ls "$here"/resources/lang/*.lng | head -n1)
tr -d '\r' <"$sample" >"$lang/lf-only.lng"
tr -d '\n' <"$sample" >"$lang/cr-only.lng"
head -n 125 "$sample" >"$lang/125-lines.lng"
{ cat "$sample"; printf 'x\r\n'; } >"$lang/127-lines.lng"
{ cat "$sample"; printf '\r\n'; } >"$lang/extra-line-end.lng"
sed '83s/^\(....\)m/\1M/' "$sample" >"$lang/capital-marker.lng"
{ head -c 200 "$sample"; printf '\0'; tail -c +201 "$sample"; } >"$lang/nul.lng"
: >"$lang/empty"
printf 'a\n\rb\r\r\n\n' >"$lang/line-ends"
# Seeds of the flag reader: the shipped flags, and bitmaps of other depths,
# sizes and compressions.
flag="$seeds/flag"
cp "$here"/resources/lang/*.bmp "$flag/"
if command -v convert >/dev/null; then
  convert -size 1x1 xc:red "BMP3:$flag/1x1.bmp" || true
  convert -size 16x16 gradient:red-blue -colors 16 -type Palette "BMP3:$flag/4bit.bmp" || true
  convert -size 20x12 gradient:white-green -colors 200 -type Palette -compress RLE "BMP3:$flag/rle8.bmp" || true
  convert -size 16x16 xc:'rgba(0,0,255,0.5)' "BMP:$flag/alpha.bmp" || true
  convert -size 3x40 xc:black -monochrome "BMP3:$flag/mono.bmp" || true
fi

# Seeds of the exploration files: files as the program writes them, and
# some on the edges of JSON's rules and of the explorer's limits.
ex="$seeds/exploration"
printf '{\n  "format": "orvanta-exploration",\n  "version": 1,\n  "speed": 60,\n  "type": "minkowski",\n  "lightCone": true,\n  "selected": "B",\n  "other": "A",\n  "events": [\n    {"name": "A", "x": 1.5, "ct": 2},\n    {"name": "B", "x": -992.6029831546, "ct": 0.0000000001, "worldline": -40.5}\n  ]\n}\n' >"$ex/written"
printf '{"format": "orvanta-exploration", "version": 1, "events": []}' >"$ex/empty"
printf '\xEF\xBB\xBF{"format":"orvanta-exploration","version":1,"speed":-99,"events":[{"name":"Z","x":1e3,"ct":-1E-3,"worldline":null}],"selected":null}' >"$ex/bom-exponents"
printf '{"format": "orvanta-exploration", "version": 1, "events": [{"name": "\\u0041", "x": 0, "ct": 0, "x": 1}]}' >"$ex/escape-twice"
printf '{"a":[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]}' >"$ex/deep"
printf '{"format": "orvanta-exploration", "version": 2, "events": [{"name": "A", "x": 01, "ct": 1e99999}]}' >"$ex/bad-numbers"
# Seeds of the short forms: the first byte says what follows (see
# tests/fuzz/fuzz_shortforms.cpp).
sf="$seeds/shortforms"
printf '\x9eA=1.5,2;B=-1,3;C=0.000000003,0.9797958971\nA=40;C=-99' >"$sf/events"
printf '\xc6A=140,0;B=3.041686794e-09,1E2\nB=12.5' >"$sf/primed"
printf '\x01topic=11&speed=99&in=K%%27&ev=A=100,0;B=-1,1&wl=B=-40&type=Minkowski&lang=fr' >"$sf/address"
printf '\x01topic=11&ev=A%%3D1%%2C1%%00%%3BB%%3D2%%2C2' >"$sf/address-nul"
printf '\x00A=1,1\0;B=2,2\nB=1' >"$sf/nul"
# Seeds of the practice sets: seed, count, topics, kinds (8 bytes).
printf '\x2a\x00\x00\x00\x31\x00\x00\x00' >"$seeds/practice/all"
printf '\x9e\x0a\x00\x00\x09\x30\x08\x3f' >"$seeds/practice/explorer-and-dilation"
printf '\xff\xff\xff\x3b\x00\xff\x0f\x20' >"$seeds/practice/speed"

# The working corpora start from what earlier runs reached.
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  if [ -d "$here/tests/fuzz/corpus/$t" ]; then
    cp -R "$here/tests/fuzz/corpus/$t/." "$out/corpus/$t/"
  fi
done

artifacts="$out/artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
# A small quarantine keeps the resident size well under the limit below, so
# that only a real memory hog trips it.
export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The longest one input may take, by the clock, before it counts as a hang:
# a reader takes microseconds, a practice set of 50 questions a tenth of a
# second here, and a machine busy with other work may take ten times that.
input_timeout() { # NAME
  case "$1" in
    practice) echo 20 ;;
    *) echo 1 ;;
  esac
}

# Runs a fuzz target in the background: its log in BUILD-fuzz/fuzz_NAME.log,
# and in fuzz_NAME.times the wall-clock seconds from its start to its end and
# the processor seconds it took (user and system, from the shell's account
# of its children).
declare -A pid
run_target() { # NAME SECONDS CORPUS...
  local t=$1 s=$2
  shift 2
  mkdir -p "$artifacts/$t"
  (
    cd "$out"
    start=$(date +%s.%N)
    status=0
    "./fuzz_$t" -max_total_time="$s" -timeout="$(input_timeout "$t")" -rss_limit_mb=256 -malloc_limit_mb=256 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$t/" "$@" >"$out/fuzz_$t.log" 2>&1 || status=$?
    end=$(date +%s.%N)
    { echo "$start $end"; times; } >"$out/fuzz_$t.times"
    exit "$status"
  ) &
  pid[$t]=$!
}

# Processor seconds from a times file: the children's line of `times`
# ("0m1.234s 0m0.056s"), user plus system.
cpu_of() {
  sed -n 3p "$1" | awk '{ s = 0; for (i = 1; i <= 2; ++i) { split($i, a, /[ms]/); s += a[1] * 60 + a[2] } printf "%.2f", s }'
}
wall_of() {
  sed -n 1p "$1" | awk '{ printf "%.2f", $2 - $1 }'
}
per() { # COUNT SECONDS
  awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }'
}

# Judges a target's run when it has ended: its figures, or its failure.
failed=0
declare -A cpu_rate
report() { # NAME
  local t=$1 status=0 log done_line runs wall cpu rate cov goal
  wait "${pid[$t]}" || status=$?
  log="$out/fuzz_$t.log"
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts/$t")" ] || [ -z "$done_line" ]; then
    tail -n 60 "$log" >&2
    echo "fuzz_$t: FAILED (exit $status); inputs kept in $artifacts/$t" >&2
    failed=1
    return
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")
  wall=$(wall_of "$out/fuzz_$t.times")
  cpu=$(cpu_of "$out/fuzz_$t.times")
  rate=$(per "$runs" "$wall")
  cpu_rate[$t]=$(per "$runs" "$cpu")
  cov=$(sed -nE 's/.*DONE +(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/p' <<<"$done_line")
  goal=""
  # The goal of the readers is judged per processor-second: the code's
  # speed, which a machine busy with other work does not move.
  case "$t" in
    langfile | exploration | shortforms)
      goal=" (goal 20000 a processor-second under the sanitizers: $( (( cpu_rate[$t] >= 20000 )) && echo met || echo missed))" ;;
  esac
  echo "fuzz_$t: $runs runs in ${wall} s: $rate exec/s of wall-clock time, ${cpu_rate[$t]} exec per processor-second (${cpu} s of processor)$goal, $cov"
}

# As many targets at once as there are cores to give them (two at most),
# each for the whole time.
for (( i = 0; i < ${#targets[@]}; i += jobs )); do
  batch=("${targets[@]:i:jobs}")
  for t in "${batch[@]}"; do
    run_target "$t" "$seconds" "$out/corpus/$t" "$seeds/$t"
  done
  for t in "${batch[@]}"; do
    report "$t"
  done
done
[ "$failed" -eq 0 ] || exit 1

# The floor, alone, from the language-file seeds (inputs of the same sizes).
if [ "$floor_seconds" -gt 0 ]; then
  mkdir -p "$out/corpus/floor"
  run_target floor "$floor_seconds" "$out/corpus/floor" "$seeds/langfile"
  status=0
  wait "${pid[floor]}" || status=$?
  log="$out/fuzz_floor.log"
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")
  if [ "$status" -ne 0 ] || [ -z "$runs" ]; then
    tail -n 30 "$log" >&2
    echo "fuzz_floor: FAILED (exit $status)" >&2
    exit 1
  fi
  wall=$(wall_of "$out/fuzz_floor.times")
  cpu=$(cpu_of "$out/fuzz_floor.times")
  floor_rate=$(per "$runs" "$cpu")
  echo "fuzz_floor (a target that looks at nothing): $runs runs in ${wall} s: $(per "$runs" "$wall") exec/s of wall-clock time, $floor_rate exec per processor-second (${cpu} s of processor)"
  for t in "${targets[@]}"; do
    echo "fuzz_$t: ${cpu_rate[$t]} exec per processor-second beside the floor's $floor_rate: an execution takes $(awk -v a="${cpu_rate[$t]}" -v b="$floor_rate" 'BEGIN { printf "%.1f", (a > 0 ? b / a : 0) }') times the floor's"
  done
fi
echo "fuzz: no crash, leak, timeout or out-of-memory in ${seconds} s for each target"
