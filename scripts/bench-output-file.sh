#!/usr/bin/env bash
# How fast `quillora-cli analyze -o FILE` writes its output, beside what the storage allows: the
# same run to /dev/null, to a new and to a replaced file on tmpfs (/dev/shm), and to a new and to a
# replaced file on the build folder's disk; with the floors for the same byte count: dd to a new
# file on that disk with direct writes and with one flush at the end, and dd to a tmpfs file (what
# one writer gets into a single file there). The measures take turns in every round, so the
# machine's load falls on all of them alike.
#
# Usage: scripts/bench-output-file.sh [OPTIONS] [BUILD_DIR]
#   BUILD_DIR         the build folder holding quillora-cli (default: build); its disk is measured
#   --titles N        varied titles (default: 1000000)
#   --jobs "J ..."    job counts (default: every core, then 2)
#   --formats "F ..." output formats (default: "csv jsonl")
#   --runs N          rounds (default: 5); best and median are printed
#   --baseline CLI    also measure another quillora-cli (a file, or a build folder holding one) in
#                     the same rounds, and require its output to equal ours
#   --shm DIR         the tmpfs folder (default: /dev/shm)
#
# Times are wall-clock, from start to exit of the command. Before a new file is written the old
# one is removed and the disk flushed, so neither its freeing nor its write-back falls on the
# measure; a replaced file is the new file of the round, replaced by a run of the same kind.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
titles=1000000
jobs_list="$(nproc) 2"
formats="csv jsonl"
runs=5
baseline=""
shm=/dev/shm
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --titles) titles=$2; shift 2 ;;
    --jobs) jobs_list=$2; shift 2 ;;
    --formats) formats=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --shm) shm=$2; shift 2 ;;
    -h | --help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench-output-file.sh: unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
    esac
done
build_dir=${positional[0]:-build}
[ ${#positional[@]} -le 1 ] || { echo "bench-output-file.sh: too many arguments" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "bench-output-file.sh: --runs needs a positive number" >&2; exit 2; }
[[ $titles =~ ^[1-9][0-9]*$ ]] || { echo "bench-output-file.sh: --titles needs a positive number" >&2; exit 2; }

# shellcheck source=scripts/bench-sides.sh
. "$here/bench-sides.sh"
bench_sides bench-output-file.sh "$build_dir" "$baseline"
[ -d "$shm" ] || { echo "bench-output-file.sh: no folder $shm" >&2; exit 1; }

disk=$(mktemp -d "$(cd "$build_dir" && pwd)/bench-output.XXXXXX")
mem=$(mktemp -d "$shm/quillora-bench.XXXXXX")
trap 'rm -rf "$disk" "$mem"' EXIT

if [ -x "$build_dir/bench/quillora_varied_titles" ]; then
    "$build_dir/bench/quillora_varied_titles" "$titles" >"$mem/titles.txt"
else
    /usr/bin/python3 "$here/varied-titles.py" "$titles" >"$mem/titles.txt"
fi
for side in "${sides[@]}"; do
    mkdir -p "$disk/home-$side" # a data folder of each side's own, prepared by a first run
    QUILLORA_HOME="$disk/home-$side" "${cli_of[$side]}" analyze -q -o /dev/null "$mem/titles.txt"
done

now() { date +%s%N; }
# Runs a command and prints its wall time in seconds.
timed() {
    local start end
    start=$(now)
    "$@" >/dev/null 2>&1 || { echo "bench-output-file.sh: failed: $*" >&2; exit 1; }
    end=$(now)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
analyze() { # SIDE FORMAT JOBS OUT
    QUILLORA_HOME="$disk/home-$1" timed "${cli_of[$1]}" analyze -q -j "$3" --format "$2" -o "$4" "$mem/titles.txt"
}
fresh() { # FILE: removed, and the disk flushed, so that neither falls on the next measure
    rm -f "$1"
    sync -f "$disk" 2>/dev/null || sync
}

# The old file of a replacement may still be freed for a moment after the command ended (by a
# helper process); that is left out of the next measure.
settle() { sleep 0.5; }

declare -A times
record() { times[$1]="${times[$1]:-} $2"; }
# best and median of the recorded times
summary() {
    tr ' ' '\n' <<<"${times[$1]}" | sed '/^$/d' | sort -n |
        awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.3f %.3f", t[1], m }'
}
median() { summary "$1" | awk '{ print $2 }'; }

for format in $formats; do
    for jobs in $jobs_list; do
        bytes=0
        for ((r = 1; r <= runs; ++r)); do
            for side in "${sides[@]}"; do
                k="$format $jobs $side"
                record "$k null" "$(analyze "$side" "$format" "$jobs" /dev/null)"
                rm -f "$mem/out"
                record "$k tmpfs-new" "$(analyze "$side" "$format" "$jobs" "$mem/out")"
                record "$k tmpfs-replaced" "$(analyze "$side" "$format" "$jobs" "$mem/out")"
                settle
                fresh "$disk/out"
                record "$k disk-new" "$(analyze "$side" "$format" "$jobs" "$disk/out")"
                record "$k disk-replaced" "$(analyze "$side" "$format" "$jobs" "$disk/out")"
                settle
                if [ "$side" = ours ]; then
                    bytes=$(stat -c %s "$disk/out")
                    cp "$disk/out" "$mem/ours"
                elif ! cmp -s "$mem/ours" "$mem/out" || ! cmp -s "$mem/ours" "$disk/out"; then
                    echo "bench-output-file.sh: the baseline's output differs from ours ($format, -j $jobs)" >&2
                    exit 1
                fi
            done
            # The disk's floor for the same bytes, in MiB blocks (rounded up).
            blocks=$(((bytes + 1048575) / 1048576))
            fresh "$disk/dd"
            record "$format $jobs dd-direct" "$(timed dd if=/dev/zero of="$disk/dd" bs=1M count="$blocks" oflag=direct)"
            fresh "$disk/dd"
            record "$format $jobs dd-fsync" "$(timed dd if=/dev/zero of="$disk/dd" bs=1M count="$blocks" conv=fsync)"
            fresh "$disk/dd"
            rm -f "$mem/dd"
            record "$format $jobs dd-tmpfs" "$(timed dd if=/dev/zero of="$mem/dd" bs=1M count="$blocks")"
            rm -f "$mem/dd"
        done
        rm -f "$mem/out" "$mem/ours"
        fresh "$disk/out"

        echo "== $format, -j $jobs, $titles varied titles, $((bytes / 1000000)) MB output, $runs rounds (best median, s)"
        # The disk's floor: the faster of the two ways dd writes durably.
        floor=$(printf '%s\n' "$(median "$format $jobs dd-direct")" "$(median "$format $jobs dd-fsync")" | sort -n | head -1)
        for side in "${sides[@]}"; do
            k="$format $jobs $side"
            null=$(median "$k null")
            for m in null tmpfs-new tmpfs-replaced disk-new disk-replaced; do
                read -r best med <<<"$(summary "$k $m")"
                case $m in
                tmpfs-*) note=$(awk -v a="$med" -v b="$null" 'BEGIN { printf "  median %+.0f %% vs /dev/null", (a / b - 1) * 100 }') ;;
                # No run is faster than its computing (/dev/null) or than the disk (the floor).
                disk-*) note=$(awk -v a="$med" -v n="$null" -v f="$floor" 'BEGIN { b = n > f ? n : f
                    printf "  median %+.0f %% vs the slower of /dev/null and the dd floor", (a / b - 1) * 100 }') ;;
                *) note="" ;;
                esac
                printf '  %-5s %-15s %s %s%s\n' "$side" "$m" "$best" "$med" "$note"
                printf '        all:%s\n' "${times[$k $m]}"
            done
        done
        for m in dd-direct dd-fsync dd-tmpfs; do
            read -r best med <<<"$(summary "$format $jobs $m")"
            printf '  %-5s %-15s %s %s\n        all:%s\n' "" "$m" "$best" "$med" "${times[$format $jobs $m]}"
        done
    done
done
