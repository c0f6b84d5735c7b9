#!/usr/bin/env bash
# Instructions per title of `quillora-cli analyze -j 1`, counted by callgrind: the run over 10,000
# varied titles minus the run over the first of them, divided by 9,999, so that start-up and the
# loading of the data are left out. Counts do not swing with the machine's load as times do.
#
# Usage: scripts/count-instructions.sh [OPTIONS] [BUILD_DIR]
#   BUILD_DIR          the build folder holding quillora-cli and bench/quillora_varied_titles
#                      (default: build)
#   --formats "F ..."  output formats, each optionally with +insights or +profile
#                      (default: "csv jsonl qrlx csv+insights jsonl+insights")
#   --titles FILE      count over the lines of FILE instead of the varied titles
#   --baseline CLI     also count another quillora-cli (a file, or a build folder holding one)
#   --stdout           write to standard output (into /dev/null) instead of -o FILE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
formats="csv jsonl qrlx csv+insights jsonl+insights"
titles=""
baseline=""
to_stdout=0
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --formats) formats=$2; shift 2 ;;
    --titles) titles=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --stdout) to_stdout=1; shift ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "count-instructions.sh: unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
    esac
done
build_dir=${positional[0]:-build}
command -v valgrind >/dev/null || { echo "count-instructions.sh: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$titles" ]; then
    cp "$titles" "$work/many.txt"
else
    "$build_dir/bench/quillora_varied_titles" 10000 >"$work/many.txt"
fi
head -n 1 "$work/many.txt" >"$work/one.txt"
many=$(wc -l <"$work/many.txt")
[ "$many" -ge 2 ] || { echo "count-instructions.sh: need at least two titles" >&2; exit 1; }

# A small audience profile for the +profile formats, fitted from the carried sample history.
profile="$work/profile.json"
if [[ " $formats " == *+profile* ]]; then
    QUILLORA_HOME="$work/home" "$build_dir/quillora-cli" fit "$here/../samples/newsletter-history.csv" \
        -o "$profile" >/dev/null
fi

declare -A cli_of=([ours]="$build_dir/quillora-cli")
sides=(ours)
if [ -n "$baseline" ]; then
    [ -d "$baseline" ] && baseline="$baseline/quillora-cli"
    cli_of[base]=$baseline
    sides+=(base)
fi

# count SIDE INPUT ARGS...: the instructions callgrind collects over one run
count() {
    local side=$1 input=$2
    shift 2
    local out=(-o "$work/out")
    [ "$to_stdout" = 1 ] && out=()
    QUILLORA_HOME="$work/home-$side" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "${cli_of[$side]}" analyze -j 1 -q "$@" "${out[@]}" "$input" 2>&1 >/dev/null |
        awk '/Collected :/ { print $NF }'
}

printf '%-16s' format
for side in "${sides[@]}"; do printf ' %12s' "$side"; done
echo "   (instructions per title)"
for f in $formats; do
    args=(--format "${f%%+*}")
    [[ $f == *+insights* ]] && args+=(--insights)
    [[ $f == *+profile* ]] && args+=(--profile "$profile")
    printf '%-16s' "$f"
    for side in "${sides[@]}"; do
        # The first run fills the data folder; once its files are old enough for their times to
        # prove them unchanged, a second one leaves the lexicons' cache files that let both
        # counted runs start without reading the lexicons.
        if [ ! -d "$work/home-$side" ]; then
            count "$side" "$work/one.txt" "${args[@]}" >/dev/null
            sleep 2.1
        fi
        count "$side" "$work/one.txt" "${args[@]}" >/dev/null
        one=$(count "$side" "$work/one.txt" "${args[@]}")
        all=$(count "$side" "$work/many.txt" "${args[@]}")
        printf ' %12s' "$(awk -v a="$all" -v o="$one" -v n="$many" 'BEGIN { printf "%.0f", (a - o) / (n - 1) }')"
    done
    echo
done
