#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own and runs every
# test there, the smoke test of the real window included, then a short soak
# of the real window (dialogs and all) that ends by closing it, so that leaks
# at exit are checked too. Any report fails: an error stops the process,
# undefined behaviour aborts it, and a leak at exit makes the program fail.
# The only leaks forgiven are those made inside the system libraries
# themselves (tests/lsan.supp).
#
# usage: scripts/sanitize.sh [BUILD]   (the sanitized build goes to BUILD-asan,
#                                        BUILD defaulting to "build")
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-build}
case "$base" in /*) ;; *) base="$here/$base" ;; esac
out="${base%/}-asan"
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 2 ] && jobs=2

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$here" -B "$out" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORVANTA_TESTS=ON -DORVANTA_BENCH=OFF >/dev/null
cmake --build "$out" -j"$jobs"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=24"

cd "$out"
log="$out/sanitize-ctest.log"
status=0
ctest --output-on-failure -j"$jobs" ${SANITIZE_CTEST_ARGS:-} 2>&1 | tee "$log" || status=$?
# A report in a child that the test itself did not notice still counts.
if grep -qE '^(==[0-9]+==ERROR: (Address|Leak)Sanitizer|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer)|runtime error:' "$log"; then
  echo "sanitize: a sanitizer report was printed (see above)" >&2
  status=1
fi
[ "$status" -eq 0 ] || exit "$status"

# The allocator keeps freed memory in quarantine: no memory figures here.
SOAK_SECONDS=${SANITIZE_SOAK_SECONDS:-60} SOAK_GROWTH_KB=off SOAK_RSS_LIMIT_KB=off \
  bash "$here/tests/soak_xvfb.sh" "$out/orvanta"
echo "sanitize: all tests and the soak passed under ASan, LSan and UBSan"
