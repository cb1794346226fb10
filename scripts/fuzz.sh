#!/usr/bin/env bash
# Builds the fuzz target of the language-file and flag readers with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in a build folder
# of its own, seeds it with the shipped language files and flags and a few
# small fixtures, and fuzzes for a bounded time. Fails on any crash, broken
# promise, leak, timeout or out-of-memory; prints the executions and the
# coverage reached.
#
# usage: scripts/fuzz.sh [BUILD] [SECONDS]   (BUILD-fuzz is used, BUILD
#                                              defaulting to "build"; 60 s)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-build}
case "$base" in /*) ;; *) base="$here/$base" ;; esac
out="${base%/}-fuzz"
seconds=${2:-${FUZZ_SECONDS:-60}}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 2 ] && jobs=2

CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$jobs"

# Seeds: the shipped files, and variants that sit on the edges of the rules.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$out/corpus"
cp "$here"/resources/lang/*.lng "$here"/resources/lang/*.bmp "$seeds/"
sample=$(ls "$here"/resources/lang/*.lng | head -n1)
tr -d '\r' <"$sample" >"$seeds/lf-only.lng"
tr -d '\n' <"$sample" >"$seeds/cr-only.lng"
head -n 125 "$sample" >"$seeds/125-lines.lng"
{ cat "$sample"; printf 'x\r\n'; } >"$seeds/127-lines.lng"
{ cat "$sample"; printf '\r\n'; } >"$seeds/extra-line-end.lng"
sed '83s/^\(....\)m/\1M/' "$sample" >"$seeds/capital-marker.lng"
{ head -c 200 "$sample"; printf '\0'; tail -c +201 "$sample"; } >"$seeds/nul.lng"
: >"$seeds/empty"
printf 'a\n\rb\r\r\n\n' >"$seeds/line-ends"
# Bitmaps of other depths, sizes and compressions than the shipped flags.
if command -v convert >/dev/null; then
  convert -size 1x1 xc:red "BMP3:$seeds/1x1.bmp" || true
  convert -size 16x16 gradient:red-blue -colors 16 -type Palette "BMP3:$seeds/4bit.bmp" || true
  convert -size 20x12 gradient:white-green -colors 200 -type Palette -compress RLE "BMP3:$seeds/rle8.bmp" || true
  convert -size 16x16 xc:'rgba(0,0,255,0.5)' "BMP:$seeds/alpha.bmp" || true
  convert -size 3x40 xc:black -monochrome "BMP3:$seeds/mono.bmp" || true
fi

artifacts="$out/artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
log="$out/fuzz.log"
# A small quarantine keeps the resident size well under the limit below, so
# that only a real memory hog trips it.
export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
(cd "$out" && ./fuzz_langfile -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -malloc_limit_mb=256 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$out/corpus" "$seeds") >"$log" 2>&1 || status=$?

done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)
grep -E '^stat::' "$log" || true
[ -n "$done_line" ] && echo "fuzz: $done_line"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts")" ] || [ -z "$done_line" ]; then
  tail -n 60 "$log" >&2
  echo "fuzz: FAILED (exit $status); inputs kept in $artifacts" >&2
  exit 1
fi
echo "fuzz: no crash, leak, timeout or out-of-memory in ${seconds} s"
