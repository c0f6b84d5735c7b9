#!/usr/bin/env bash
# Whole-process times of quillora-cli with a warm data folder: `synonyms` for one word and
# `analyze` of one title (CSV to a file), the median and the best of RUNS runs each, wall clock.
# With --baseline, another quillora-cli is measured too, its runs taking turns with ours, each
# program with a data folder of its own (filled by a first run, then left to settle for the two
# seconds after which a file's times prove it unchanged).
# Usage: scripts/bench-startup.sh [--baseline CLI] [--runs N] [BUILD_DIR]
set -euo pipefail
baseline=""
runs=50
build=build
while [ $# -gt 0 ]; do
    case $1 in
    --baseline) baseline=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) build=$1; shift ;;
    esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A cli_of=([ours]="$build/quillora-cli")
sides=(ours)
if [ -n "$baseline" ]; then
    [ -d "$baseline" ] && baseline="$baseline/quillora-cli"
    cli_of[baseline]=$baseline
    sides+=(baseline)
fi
echo "Ten Proven Ways to Double Your Blog Traffic in Thirty Days" >"$work/one.txt"
for side in "${sides[@]}"; do
    QUILLORA_HOME="$work/home-$side" "${cli_of[$side]}" synonyms happy >/dev/null
    QUILLORA_HOME="$work/home-$side" "${cli_of[$side]}" analyze -o "$work/out.csv" "$work/one.txt"
done
sleep 2.5
for side in "${sides[@]}"; do
    QUILLORA_HOME="$work/home-$side" "${cli_of[$side]}" synonyms happy >/dev/null
done

# One run in milliseconds.
run_ms() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null
    end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}

for ((r = 0; r < runs; ++r)); do
    for side in "${sides[@]}"; do
        export QUILLORA_HOME="$work/home-$side"
        run_ms "${cli_of[$side]}" synonyms happy >>"$work/synonyms-$side"
        run_ms "${cli_of[$side]}" analyze -o "$work/out.csv" "$work/one.txt" >>"$work/analyze-$side"
    done
done
for measure in synonyms analyze; do
    for side in "${sides[@]}"; do
        sort -g "$work/$measure-$side" | awk -v m="$measure" -v s="$side" \
            '{ a[NR] = $1 } END { printf "%-8s %-8s median %6.2f ms  best %6.2f ms  (%d runs)\n", m, s, a[int((NR + 1) / 2)], a[1], NR }'
    done
done
