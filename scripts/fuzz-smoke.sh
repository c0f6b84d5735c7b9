#!/bin/sh
# Builds the libFuzzer targets (fuzz/) with the address and undefined-behaviour sanitizers and runs
# each for a short while from its seed inputs (fuzz/corpus/<target>), after running every input
# kept in fuzz/crashes/<target> (inputs that once failed, kept as fixtures). New failing inputs are
# written to $FUZZ_BUILD/crashes/. Exits non-zero when any target fails.
#   FUZZ_SECONDS  run time of each target (default 30)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   JOBS          targets run at once and build jobs (default: the number of cores)
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-30}
BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}

mkdir -p "$BUILD"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLORA_FUZZ=ON -DQUILLORA_BUILD_GUI=OFF -DQUILLORA_BUILD_BENCH=OFF >"$BUILD/configure.log" 2>&1 ||
  { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" -j "$JOBS" --target quillora_fuzz

mkdir -p "$BUILD/crashes" "$BUILD/logs"
run_target() {
  name=$1
  exe="$BUILD/fuzz/quillora_fuzz_$name"
  work="$BUILD/corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  cp fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  log="$BUILD/logs/$name.log"
  : >"$log"
  # Inputs that failed once must pass for good.
  if [ -d "fuzz/crashes/$name" ] && ! "$exe" -runs=0 fuzz/crashes/"$name"/* >>"$log" 2>&1; then
    echo "fuzz $name: a kept crash input fails again (see $log)"
    return 1
  fi
  if "$exe" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$BUILD/crashes/$name-" -print_final_stats=1 "$work" >>"$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$') runs, no failure"
  else
    echo "fuzz $name: FAILED (see $log; input in $BUILD/crashes/)"
    tail -30 "$log"
    return 1
  fi
}

targets="datafile powerwords lexicons thesaurus settings titleinput analysis"
passed=0
failed=0
# The targets run JOBS at a time.
set -- $targets
while [ $# -gt 0 ]; do
  pids=""
  i=0
  while [ $# -gt 0 ] && [ $i -lt "$JOBS" ]; do
    ( run_target "$1" ) > "$BUILD/logs/$1.summary" 2>&1 &
    pids="$pids $!:$1"
    shift
    i=$((i + 1))
  done
  for entry in $pids; do
    pid=${entry%%:*}
    name=${entry#*:}
    if wait "$pid"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    cat "$BUILD/logs/$name.summary"
  done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
