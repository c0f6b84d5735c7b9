#!/usr/bin/env bash
# Throughput, scaling, peak memory and start-up of `quillora-cli analyze`, CSV written to a file,
# with a summary beside the targets at the end.
#
# Usage: scripts/bench-cli.sh [OPTIONS] [BUILD_DIR [TITLE_COUNT]]
#   BUILD_DIR         the build folder holding quillora-cli (default: build)
#   TITLE_COUNT       measure this one count of titles instead of --counts
#   --counts "N ..."  counts of varied titles (default: "100000 1000000")
#   --jobs "J ..."    job counts (default: 1, then 2, 4 and 8 where below the core count, then all
#                     cores); the last one stands for all cores
#   --runs N          runs of each measure, the best taken (default: 3; start-up: 4 times as many)
#   --baseline CLI    also measure another quillora-cli (a file, or a build folder holding one),
#                     its runs taking turns with ours, and require its output to equal ours
#   --no-templated    skip the templated headlines (100,000 of them, -j 1 and all cores)
#   --formats "F ..." also other output formats (csv, txt, jsonl, qrlx, each optionally with
#                     +insights, e.g. jsonl+insights) on the first count of varied titles, -j 1 and
#                     all cores
#   --pin CPU         run the -j 1 and start-up measures on that one CPU (taskset)
#   --check           exit with status 3 when a target is missed
#   --no-instructions skip the callgrind instruction counts (scripts/count-instructions.sh, run
#                     when valgrind is installed: csv and jsonl, and the --formats given, at -j 1)
#   --keep DIR        keep the titles and outputs in DIR instead of a temporary folder
#
# Varied titles are random real words of the part-of-speech lexicon, 40 to 80 characters
# (scripts/varied-titles.py, or the faster BUILD_DIR/bench/quillora_varied_titles giving the same
# lines); templated ones are headlines filled from a few word lists. Every job count's output must
# equal the -j 1 output byte for byte (and the baseline's, when given), or the script stops with
# status 1. Times are wall-clock (the best run); CPU is user + system time of that run; peak is the
# largest resident set of any run. On a shared machine use several runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
counts="100000 1000000"
jobs_list=""
runs=3
templated=1
formats=""
baseline=""
pin=""
check=0
count_instructions=1
keep=""
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --counts) counts=$2; shift 2 ;;
    --jobs) jobs_list=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --no-templated) templated=0; shift ;;
    --formats) formats=$2; shift 2 ;;
    --pin) pin=$2; shift 2 ;;
    --check) check=1; shift ;;
    --no-instructions) count_instructions=0; shift ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench-cli.sh: unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1"); shift ;;
    esac
done
build_dir=${positional[0]:-build}
[ ${#positional[@]} -ge 2 ] && counts=${positional[1]}
[ ${#positional[@]} -le 2 ] || { echo "bench-cli.sh: too many arguments" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "bench-cli.sh: --runs needs a positive number" >&2; exit 2; }
for n in $counts; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "bench-cli.sh: bad title count $n" >&2; exit 2; }
done
for f in $formats; do
    case ${f%+insights} in
    csv | txt | jsonl | qrlx) ;;
    *) echo "bench-cli.sh: unknown format $f" >&2; exit 2 ;;
    esac
done

# shellcheck source=scripts/bench-sides.sh
. "$here/bench-sides.sh"
bench_sides bench-cli.sh "$build_dir" "$baseline"
[ -x /usr/bin/time ] || { echo "bench-cli.sh: /usr/bin/time is needed (Debian package time)" >&2; exit 1; }
pinned=()
if [ -n "$pin" ]; then
    command -v taskset >/dev/null || { echo "bench-cli.sh: --pin needs taskset (util-linux)" >&2; exit 1; }
    pinned=(taskset -c "$pin")
fi

cores=$(nproc)
if [ -z "$jobs_list" ]; then
    jobs_list=1
    for j in 2 4 8; do
        [ "$j" -lt "$cores" ] && jobs_list="$jobs_list $j"
    done
    [ "$cores" -gt 1 ] && jobs_list="$jobs_list $cores"
fi
all=${jobs_list##* }
first_count=${counts%% *}
# The templated headlines and the other formats run at -j 1 and on all cores only.
few_jobs=1
[ "$all" = 1 ] || few_jobs="1 $all"

if [ -n "$keep" ]; then
    work=$keep
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

# --- titles ---------------------------------------------------------------------------------------

varied_titles() { # COUNT FILE
    if [ -x "$build_dir/bench/quillora_varied_titles" ]; then
        "$build_dir/bench/quillora_varied_titles" "$1" >"$2"
    else
        python3 "$here/varied-titles.py" "$1" >"$2"
    fi
}

# Headlines from templates filled from word lists, a fixed seed, about 6 to 12 words each.
templated_titles() { # COUNT FILE
    python3 - "$1" >"$2" <<'PY'
import random, sys
random.seed(20240501)
n = int(sys.argv[1])
nums = ["3", "5", "7", "10", "12", "15", "21", "25", "50", "101"]
adjs = ["Proven", "Simple", "Shocking", "Easy", "Powerful", "Surprising", "Essential", "Brilliant", "Free",
        "Secret", "Ultimate", "Quick", "Terrible", "Amazing", "Honest", "Little-Known", "Smart", "Best"]
nouns = ["Ways", "Tips", "Tricks", "Mistakes", "Secrets", "Habits", "Ideas", "Lessons", "Reasons", "Recipes",
         "Tools", "Apps", "Strategies", "Hacks", "Rules"]
verbs = ["Boost", "Double", "Improve", "Grow", "Fix", "Save", "Protect", "Transform", "Simplify", "Master"]
objs = ["Your Blog Traffic", "Your Morning Routine", "Your Small Business", "Your Credit Score",
        "Your Garden", "Your Sleep", "Your Savings", "Your Career", "Your Marketing", "Your Health",
        "Your Writing", "Your Team", "Your Home Office", "Your Diet"]
topics = ["Remote Work", "Coffee", "Electric Cars", "Index Funds", "Sourdough", "Running", "Social Media",
          "Online Dating", "Houseplants", "Meal Prep", "Public Speaking", "Cloud Security"]
tails = ["Today", "This Year", "in 30 Days", "Without Spending a Dime", "Before It's Too Late",
         "(And How to Avoid Them)", "That Actually Work", "Nobody Talks About", "for Beginners", "Right Now"]
templates = [
    lambda: f"{random.choice(nums)} {random.choice(adjs)} {random.choice(nouns)} to {random.choice(verbs)} {random.choice(objs)} {random.choice(tails)}",
    lambda: f"Why {random.choice(topics)} Is the {random.choice(adjs)} Key to {random.choice(objs)}",
    lambda: f"The {random.choice(adjs)} Truth About {random.choice(topics)}",
    lambda: f"How to {random.choice(verbs)} {random.choice(objs)} {random.choice(tails)}",
    lambda: f"{random.choice(adjs)} {random.choice(topics)} {random.choice(nouns)} You Need to Know",
    lambda: f"What Nobody Tells You About {random.choice(topics)}",
    lambda: f"Stop Making These {random.choice(nums)} {random.choice(topics)} {random.choice(nouns)}",
]
out = sys.stdout
for _ in range(n):
    out.write(random.choice(templates)() + "\n")
PY
}

# --- measuring ------------------------------------------------------------------------------------

elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.6f", e - s }'; }
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# One run of a side's CLI, in its own data folder: sets run_wall (s), run_cpu (s), run_peak (kB).
timed_run() { # SIDE OUTPUT INPUT JOBS FORMAT [PREFIX...]
    local side=$1 out=$2 in=$3 jobs=$4 format=${5%+insights} options=()
    [ "$5" = "$format" ] || options=(--insights)
    shift 5
    local start end user sys
    start=$EPOCHREALTIME
    QUILLORA_HOME="$work/home-$side" "$@" /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
        "${cli_of[$side]}" analyze -j "$jobs" --format "$format" "${options[@]}" -o "$out" "$in"
    end=$EPOCHREALTIME
    read -r user sys run_peak <"$work/time.txt"
    run_wall=$(elapsed "$start" "$end")
    run_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

declare -A wall cpu peak
results=()
identical=()

# The best of the runs of one kind, count and job count, for each side in turn; checks the output
# against ours at -j 1 (and the baseline's against ours).
measure() { # KIND COUNT JOBS INPUT [FORMAT]
    local kind=$1 count=$2 jobs=$3 in=$4 format=${5:-csv}
    local stem="$work/out-${kind//\//-}-$count" prefix=() r side key
    [ "$jobs" = 1 ] && prefix=("${pinned[@]}")
    for side in "${sides[@]}"; do
        key="$side $kind $count $jobs"
        wall[$key]=""
        peak[$key]=0
    done
    for ((r = 0; r < runs; ++r)); do
        for side in "${sides[@]}"; do
            key="$side $kind $count $jobs"
            timed_run "$side" "$stem-$side-$jobs.out" "$in" "$jobs" "$format" "${prefix[@]}"
            if [ -z "${wall[$key]}" ] || less "$run_wall" "${wall[$key]}"; then
                wall[$key]=$run_wall
                cpu[$key]=$run_cpu
            fi
            [ "$run_peak" -gt "${peak[$key]}" ] && peak[$key]=$run_peak
        done
    done
    for side in "${sides[@]}"; do
        key="$side $kind $count $jobs"
        results+=("$key")
        awk -v s="$side" -v k="$kind" -v n="$count" -v j="$jobs" -v t="${wall[$key]}" -v c="${cpu[$key]}" \
            -v kb="${peak[$key]}" 'BEGIN { printf "  %-4s %-22s %9d titles  -j %-3s %8.3f s  %10.0f titles/s  CPU %7.2f s  peak %7.1f MB\n",
                                           s, k, n, j, t, n / t, c, kb / 1024 }'
    done
    local first="$stem-ours-1.out"
    if [ "$jobs" != 1 ]; then
        cmp -s "$first" "$stem-ours-$jobs.out" ||
            { echo "bench-cli.sh: output of -j $jobs differs from -j 1 ($kind, $count titles)" >&2; exit 1; }
        identical+=("$kind, $count titles: -j $jobs equals -j 1")
        rm -f "$stem-ours-$jobs.out"
    fi
    if [ -n "$baseline" ]; then
        cmp -s "$first" "$stem-base-$jobs.out" ||
            { echo "bench-cli.sh: the baseline's output of -j $jobs differs from ours ($kind, $count titles)" >&2; exit 1; }
        identical+=("$kind, $count titles: the baseline's -j $jobs equals ours")
        rm -f "$stem-base-$jobs.out"
    fi
}

# Start-up: 0 titles with a cold data folder (empty, which the run fills from the carried data)
# and with a warm one (as the cold run left it), and one title with the warm folder (a run with
# titles takes the scorers' indexes; one without may skip them). The best of 4 x runs. Sets
# startup[cold|warm|one side] (s).
declare -A startup
measure_startup() {
    local r side start end t input key
    : >"$work/empty.txt"
    echo "Ten Proven Ways to Double Your Blog Traffic in Thirty Days" >"$work/one.txt"
    for ((r = 0; r < 4 * runs; ++r)); do
        for side in "${sides[@]}"; do
            rm -rf "$work/home-$side"
            for temperature in cold warm one; do
                input="$work/empty.txt"
                [ "$temperature" = one ] && input="$work/one.txt"
                start=$EPOCHREALTIME
                QUILLORA_HOME="$work/home-$side" "${pinned[@]}" "${cli_of[$side]}" analyze -o "$work/out-start.csv" "$input"
                end=$EPOCHREALTIME
                t=$(elapsed "$start" "$end")
                key="$temperature $side"
                if [ -z "${startup[$key]:-}" ] || less "$t" "${startup[$key]}"; then startup[$key]=$t; fi
            done
        done
    done
}

# The machine's CPU time so far, all CPUs: "busy stolen total" in clock ticks (from /proc/stat).
cpu_ticks() {
    awk '/^cpu / { t = 0; for (i = 2; i <= 9; ++i) t += $i; print t - $5 - $6 - $9, $9, t }' /proc/stat 2>/dev/null ||
        echo "0 0 0"
}

# --- the runs -------------------------------------------------------------------------------------

ticks_before=$(cpu_ticks)
echo "quillora-cli analyze (${cli_of[ours]}${baseline:+, baseline $baseline}), $cores cores, job counts: $jobs_list, best of $runs runs"
measure_startup
for side in "${sides[@]}"; do
    awk -v s="$side" -v c="${startup[cold $side]}" -v w="${startup[warm $side]}" -v o="${startup[one $side]}" \
        'BEGIN { printf "  %-4s start-up: 0 titles, cold data folder (written) %.1f ms, warm %.1f ms; 1 title, warm %.1f ms\n",
                 s, c * 1000, w * 1000, o * 1000 }'
done

if [ "$templated" = 1 ]; then
    templated_titles 100000 "$work/templated-100000.txt"
    for j in $few_jobs; do
        measure templated 100000 "$j" "$work/templated-100000.txt"
    done
    [ -n "$keep" ] || rm -f "$work"/out-templated-* "$work/templated-100000.txt"
fi

for n in $counts; do
    varied_titles "$n" "$work/varied-$n.txt"
    for j in $jobs_list; do
        measure varied "$n" "$j" "$work/varied-$n.txt"
    done
    if [ "$n" = "$first_count" ]; then
        for f in $formats; do
            for j in $few_jobs; do
                measure "varied/$f" "$n" "$j" "$work/varied-$n.txt" "$f"
            done
        done
    fi
    [ -n "$keep" ] || rm -f "$work"/out-varied-* "$work/varied-$n.txt"
done

# Instructions per title at -j 1, where the machine lets perf count them.
declare -A instructions
if command -v perf >/dev/null &&
    perf stat -x, -e instructions:u -- true 2>&1 >/dev/null | grep -q '^[0-9][0-9]*,'; then
    varied_titles "$first_count" "$work/varied-perf.txt"
    for side in "${sides[@]}"; do
        counted=$(QUILLORA_HOME="$work/home-$side" perf stat -x, -e instructions:u -- \
            "${cli_of[$side]}" analyze -j 1 -o "$work/out-perf.csv" "$work/varied-perf.txt" 2>&1 >/dev/null |
            awk -F, '/instructions/ && $1 ~ /^[0-9]+$/ { print $1 }' || true)
        [ -n "$counted" ] && instructions[$side]=$(awk -v i="$counted" -v n="$first_count" 'BEGIN { printf "%.0f", i / n }')
    done
    rm -f "$work/out-perf.csv" "$work/varied-perf.txt"
fi
ticks_after=$(cpu_ticks)

# Instructions per title counted by callgrind (10,000 varied titles minus one, -j 1), which do not
# swing with the machine's load; one line per format, ours then the baseline's.
callgrind_counts=""
if [ "$count_instructions" = 1 ] && command -v valgrind >/dev/null; then
    counted_formats="csv jsonl"
    for f in $formats; do
        [[ " $counted_formats " == *" $f "* ]] || counted_formats="$counted_formats $f"
    done
    callgrind_counts=$("$here/count-instructions.sh" --formats "$counted_formats" ${baseline:+--baseline "$baseline"} \
        "$build_dir" | tail -n +2) || callgrind_counts=""
fi

# --- summary --------------------------------------------------------------------------------------

echo
echo "All runs (wall time of the best run; CPU = user + system of that run; peak = largest of the runs):"
printf '  %-4s %-22s %9s %5s %10s %14s %10s %10s\n' side kind titles jobs seconds titles/s "CPU s" "peak MB"
for key in "${results[@]}"; do
    read -r side kind n j <<<"$key"
    awk -v s="$side" -v k="$kind" -v n="$n" -v j="$j" -v t="${wall[$key]}" -v c="${cpu[$key]}" -v kb="${peak[$key]}" \
        'BEGIN { printf "  %-4s %-22s %9d %5s %10.3f %14.0f %10.2f %10.1f\n", s, k, n, j, t, n / t, c, kb / 1024 }'
done
for line in "${identical[@]}"; do
    echo "  output identical: $line"
done

missed=0
verdict() { # FIGURE OP TARGET (op: ge or le)
    if awk -v f="$1" -v t="$3" -v op="$2" 'BEGIN { exit !((op == "ge") ? f >= t : f <= t) }'; then
        echo "met"
    else
        missed=1
        echo "MISSED"
    fi
}
grouped() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
has() { [ -n "${wall[$1]:-}" ]; }
rate() { awk -v n="$2" -v t="${wall[$1]}" 'BEGIN { printf "%.0f", n / t }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }

# The figure of a measure for a side, as "text value" (value for the verdict); empty when not run.
figure() { # SIDE MEASURE [COUNT]
    local side=$1 n=${3:-} x most mb j
    case $2 in
    rate1)
        has "$side varied 100000 1" && { x=$(rate "$side varied 100000 1" 100000); echo "$(grouped "$x") titles/s|$x"; } ;;
    cpurate1)
        has "$side varied 100000 1" &&
            { x=$(awk -v c="${cpu[$side varied 100000 1]}" 'BEGIN { printf "%.0f", 100000 / c }'); echo "$(grouped "$x") titles/s|$x"; } ;;
    cold | warm | one) x=$(ms "${startup[$2 $side]}"); echo "$x ms|$x" ;;
    scaling)
        if [ "$all" != 1 ] && has "$side varied $n 1" && has "$side varied $n $all"; then
            x=$(awk -v a="${wall[$side varied $n 1]}" -v b="${wall[$side varied $n $all]}" 'BEGIN { printf "%.2f", a / b }')
            echo "${x}x ($(awk -v x="$x" -v c="$all" 'BEGIN { printf "%.2f", x / c }') of linear)|$x"
        fi ;;
    peak)
        most=0
        for j in $jobs_list; do
            has "$side varied $n $j" && [ "${peak[$side varied $n $j]}" -gt "$most" ] && most=${peak[$side varied $n $j]}
        done
        mb=$(awk -v kb="$most" 'BEGIN { printf "%.1f", kb / 1024 }')
        [ "$most" -gt 0 ] && echo "$mb MB|$mb" ;;
    pertitle)
        has "$side varied $n 1" &&
            awk -v n="$n" -v t="${wall[$side varied $n 1]}" 'BEGIN { printf "%.2f us|%.2f\n", t / n * 1e6, t / n * 1e6 }' ;;
    instructions) [ -n "${instructions[$side]:-}" ] && echo "${instructions[$side]}|${instructions[$side]}" ;;
    templated)
        has "$side templated 100000 1" && { x=$(rate "$side templated 100000 1" 100000); echo "$(grouped "$x") titles/s|$x"; } ;;
    esac
    return 0
}

# A row of the summary: our figure, the target and verdict, and the baseline's figure.
row() { # LABEL MEASURE COUNT TARGET-TEXT OP TARGET
    local ours base="" verdict_text=""
    ours=$(figure ours "$2" "$3")
    [ -n "$ours" ] || return 0
    [ -n "$baseline" ] && base=$(figure base "$2" "$3")
    [ -n "$5" ] && verdict_text=$(verdict "${ours#*|}" "$5" "$6")
    printf '  %-50s %-24s %-24s %-7s %s\n' "$1" "${ours%|*}" "$4" "$verdict_text" "${base%|*}"
}

echo
echo "Summary (varied titles, CSV to a file, best of $runs runs; $cores cores):"
printf '  %-50s %-24s %-24s %-7s %s\n' Measure Figure Target "" "${baseline:+Baseline}"
row "-j 1, 100,000 titles, whole process" rate1 "" ">= 200,000 titles/s" ge 200000
row "  the same per CPU second (user + system)" cpurate1 "" "" "" ""
row "start-up, warm data folder, 0 titles" warm "" "<= 30 ms" le 30
row "start-up, cold data folder, 0 titles" cold "" "" "" ""
row "start-up, warm data folder, 1 title" one "" "" "" ""
for n in $counts; do
    if [ "$n" = 1000000 ]; then
        goal=$(awk -v c="$all" 'BEGIN { printf "%.1f", 0.6 * c }')
        row "-j $all vs -j 1, 1,000,000 titles" scaling "$n" ">= ${goal}x (0.6 x $all)" ge "$goal"
    else
        row "-j $all vs -j 1, $(grouped "$n") titles" scaling "$n" "" "" ""
    fi
done
for n in $counts; do
    if [ "$n" = 1000000 ]; then
        row "peak memory, 1,000,000 titles (any -j)" peak "$n" "<= 150 MB" le 150
    else
        row "peak memory, $(grouped "$n") titles (any -j)" peak "$n" "" "" ""
    fi
done
row "per title at -j 1, $(grouped "$first_count") titles, whole process" pertitle "$first_count" "" "" ""
row "instructions per title, -j 1, $(grouped "$first_count") titles (perf)" instructions "" "" "" ""
row "templated headlines, -j 1, 100,000 titles" templated "" "" "" ""
while read -r f ours base; do
    [ -n "$f" ] || continue
    printf '  %-50s %-24s %-24s %-7s %s\n' "instructions per title, -j 1, $f (callgrind)" "$(grouped "$ours")" "" "" \
        "${base:+$(grouped "$base")}"
done <<<"$callgrind_counts"

# On a virtual machine the host may run other guests on this machine's CPUs ("steal"): every
# wall-clock figure above is slower by about that share, and the machine's other load counts too.
read -r b0 s0 t0 <<<"$ticks_before"
read -r b1 s1 t1 <<<"$ticks_after"
if [ "$t1" -gt "$t0" ]; then
    awk -v b=$((b1 - b0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) \
        'BEGIN { printf "\nMachine during the runs: %.0f %% of all CPU time busy (these runs included), %.0f %% stolen by the host.\n", 100 * b / t, 100 * s / t }'
fi
[ "$check" = 1 ] && [ "$missed" = 1 ] && exit 3
exit 0
