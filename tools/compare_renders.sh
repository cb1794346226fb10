#!/usr/bin/env bash
# Compares the pictures and captions of two orvanta-render builds: every topic
# at several speeds and client sizes in both tilts, animation frames of the
# postulates topic, and a loaded language file. Used to show that a change
# leaves the exact picture alone.
#   tools/compare_renders.sh OLD-RENDER NEW-RENDER [EXTRA ARGS FOR NEW]
# With CAPTIONS=exact-only, the captions of the exact angle are not compared
# (for a change that meant to move them); the pictures always are.
set -euo pipefail
old=$1
new=$2
shift 2
extra=("$@")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
differ=0
check() { # $@: render arguments
  local a="$work/a.png" b="$work/b.png" captions=1
  "$old" "$@" --out "$a" >"$work/a.txt" 2>&1 || true
  "$new" "$@" "${extra[@]}" --out "$b" >"$work/b.txt" 2>&1 || true
  count=$((count + 1))
  [ "${CAPTIONS:-}" = exact-only ] && [[ " $* " == *" --exact "* ]] && captions=0
  if ! cmp -s "$a" "$b" || { [ $captions = 1 ] && ! cmp -s "$work/a.txt" "$work/b.txt"; }; then
    differ=$((differ + 1))
    echo "DIFFERS: $*"
  fi
}
for size in 1024x709 1280x716 1366x710 1920x1019 703x318; do
  for topic in 0 1 2 3 4 5 6 7 8 9 10; do
    for speed in 0 9 10 30 40 60 68 99; do
      check --size "$size" --topic "$topic" --speed "$speed"
    done
  done
  for frame in 0 1 7 100 221 400; do
    check --size "$size" --topic 1 --frame "$frame"
  done
done
for size in 1024x709 1920x1019; do
  for topic in 0 2 3 4 5 6 7 8 9 10; do
    for speed in 0 10 30 46 60 82 94 99; do
      check --size "$size" --topic "$topic" --speed "$speed" --exact
    done
  done
done
for lang in it fr; do
  for topic in 4 5 7 8; do check --topic "$topic" --speed 40 --lang "$lang"; done
done
for f in "$here"/resources/lang/*.lng; do
  check --topic 5 --speed 50 --lang-file "$f"
done
echo "$count renders compared, $differ differ"
[ "$differ" -eq 0 ]
