#!/usr/bin/env bash
# Builds the two fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a build folder of its own and fuzzes both at
# once for a bounded time: fuzz_langfile the language-file reader, fuzz_flag
# the flag-picture reader. Each starts from the corpus kept in the repository
# (tests/fuzz/corpus/<target>, copied, never written back) and from its own
# seeds: the shipped files and a few on the edges of the rules. Fails on any
# crash, broken promise, leak, timeout or out-of-memory; prints for each
# target its executions per second and the coverage reached.
#
# usage: scripts/fuzz.sh [BUILD] [SECONDS]   (BUILD-fuzz is used, BUILD
#                                              defaulting to "build"; 60 s,
#                                              or FUZZ_SECONDS)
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
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 2 ] && jobs=2
targets=(langfile flag)

CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$jobs"

# Seeds of the text reader: the shipped files, and variants that sit on the
# edges of the rules.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/langfile" "$seeds/flag"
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

# Both targets at once, each for the whole time: one core each.
declare -A pid
for t in "${targets[@]}"; do
  mkdir -p "$artifacts/$t"
  (cd "$out" && exec "./fuzz_$t" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -malloc_limit_mb=256 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t/" "$out/corpus/$t" "$seeds/$t") >"$out/fuzz_$t.log" 2>&1 &
  pid[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  status=0
  wait "${pid[$t]}" || status=$?
  log="$out/fuzz_$t.log"
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts/$t")" ] || [ -z "$done_line" ]; then
    tail -n 60 "$log" >&2
    echo "fuzz_$t: FAILED (exit $status); inputs kept in $artifacts/$t" >&2
    failed=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log")
  cov=$(sed -nE 's/.*DONE +(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/\1/p' <<<"$done_line")
  goal=""
  [ "$t" = langfile ] && goal=" (goal 20000 exec/s under the sanitizers: $( (( rate >= 20000 )) && echo met || echo missed))"
  echo "fuzz_$t: $runs runs, $rate exec/s$goal, $cov"
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no crash, leak, timeout or out-of-memory in ${seconds} s"
