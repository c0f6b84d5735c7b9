#!/bin/sh
# The checks CI runs besides the Release build and the whole test suite (make test): the format
# of every source, a clang build with AddressSanitizer and UndefinedBehaviorSanitizer and without
# the desktop program (the core and the command-line tool alone build and pass their tests), and
# the libFuzzer smoke runs, the tests of file permissions as an unprivileged user (as root they
# skip, since permissions do not bind the superuser), and a ThreadSanitizer build of the units that
# run on several threads (the ordered run, the title input, the atomic file writer) with their
# tests. Every build treats warnings as errors.
# Usage: scripts/ci.sh [STEP...]   steps: format sanitize fuzz unprivileged thread (all when none is given)
#   BUILD   the Release build of make test, whose core tests the unprivileged step runs (default build)
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD:-build}
steps=${*:-format sanitize fuzz unprivileged thread}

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
    unprivileged)
      step "the tests of file permissions, as an unprivileged user"
      tests="AtomicFileWriter.ReplacingNeedsAWritableFolder FileIO.ReadOnlyFolderKeepsTheOldFile"
      binary="$BUILD/tests/quillora_tests"
      [ -x "$binary" ] || cmake --build "$BUILD" -j "$JOBS" --target quillora_tests
      as=""
      if [ "$(id -u)" = 0 ]; then as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"; fi
      out=$($as "$binary" --gtest_filter="$(echo $tests | tr ' ' ':')" 2>&1) || { echo "$out"; exit 1; }
      count=$(echo $tests | wc -w)
      if ! echo "$out" | grep -q "PASSED  \] $count tests" || echo "$out" | grep -q "SKIPPED"; then
        echo "$out"
        echo "the tests of file permissions did not all run"
        exit 1
      fi
      echo "$count tests passed as $($as id -un)"
      ;;
    thread)
      step "clang, ThreadSanitizer: the ordered run, the title input and the atomic file writer"
      cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_CXX_FLAGS=-fsanitize=thread \
        -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
        -DQUILLORA_BUILD_GUI=OFF -DQUILLORA_BUILD_BENCH=OFF -DQUILLORA_ARM64_CHECK=OFF \
        -DQUILLORA_WERROR=ON >/dev/null
      cmake --build build-tsan -j "$JOBS" --target quillora_thread_tests
      TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/quillora_thread_tests
      ;;
    *)
      echo "unknown step: $s" >&2
      exit 2
      ;;
  esac
done
step "done"
