#!/bin/sh
# The checks CI runs besides the Release build and the whole test suite (make test): the format
# of every source, a clang build with AddressSanitizer and UndefinedBehaviorSanitizer and without
# the desktop program (the core and the command-line tool alone build and pass their tests), and
# the libFuzzer smoke runs. Every build treats warnings as errors.
# Usage: scripts/ci.sh [STEP...]   steps: format sanitize fuzz (all when none is given)
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
steps=${*:-format sanitize fuzz}

step() {
  echo "==== $1 ($(date -u +%H:%M:%S))"
}

for s in $steps; do
  case $s in
    format)
      step "clang-format on every tracked source"
      git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
      ;;
    sanitize)
      step "clang, AddressSanitizer and UndefinedBehaviorSanitizer, no desktop program"
      cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DQUILLORA_BUILD_GUI=OFF -DQUILLORA_BUILD_BENCH=OFF -DQUILLORA_ARM64_CHECK=OFF \
        -DQUILLORA_SANITIZE=ON -DQUILLORA_WERROR=ON >/dev/null
      cmake --build build-sanitize -j "$JOBS"
      (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j "$JOBS" -LE slow)
      ;;
    fuzz)
      step "libFuzzer smoke runs"
      # Each fuzz target runs for about half a minute here (scripts/fuzz-smoke.sh).
      sh scripts/fuzz-smoke.sh
      ;;
    *)
      echo "unknown step: $s" >&2
      exit 2
      ;;
  esac
done
step "done"
