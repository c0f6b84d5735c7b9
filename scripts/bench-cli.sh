#!/usr/bin/env bash
# Throughput, scaling, peak memory and start-up of `quillora-cli analyze`, CSV written to a file,
# with a summary beside the targets at the end.
#
# Usage: scripts/bench-cli.sh [OPTIONS] [BUILD_DIR [TITLE_COUNT]]
#   BUILD_DIR         the build folder holding quillora-cli (default: build)
#   TITLE_COUNT       measure this one count of titles instead of --counts
#   --counts "N ..."  counts of varied titles (default: "100000 1000000")
#   --jobs "J ..."    job counts (default: 1, then 2, 4 and 8 where below the core count, then all
#                     cores)
#   --runs N          runs of each measure, the best taken (default: 3; start-up: 4 times as many)
#   --no-templated    skip the templated headlines (100,000 of them, -j 1 and all cores)
#   --formats "F ..." also the other output formats (txt, jsonl, qrlx, csv+insights,
#                     jsonl+insights) on the first count of varied titles, -j 1 and all cores
#   --pin CPU         run the -j 1 and start-up measures on that one CPU (taskset)
#   --check           exit with status 3 when a target is missed
#   --keep DIR        keep the titles and outputs in DIR instead of a temporary folder
#
# Varied titles are random real words of the part-of-speech lexicon, 40 to 80 characters
# (scripts/varied-titles.py, or the faster BUILD_DIR/bench/quillora_varied_titles giving the same
# lines); templated ones are headlines filled from a few word lists. Every job count's output must
# equal the -j 1 output byte for byte, or the script stops with status 1. Times are wall-clock
# (the best run); CPU is user + system time of that run; peak is the largest resident set of any
# run. On a shared machine use several runs; the figures printed are minimums.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
counts="100000 1000000"
jobs_list=""
runs=3
templated=1
formats=""
pin=""
check=0
keep=""
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --counts) counts=$2; shift 2 ;;
    --jobs) jobs_list=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --no-templated) templated=0; shift ;;
    --formats) formats=$2; shift 2 ;;
    --pin) pin=$2; shift 2 ;;
    --check) check=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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

cli="$build_dir/quillora-cli"
[ -x "$cli" ] || { echo "bench-cli.sh: no quillora-cli in $build_dir" >&2; exit 1; }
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
all=${jobs_list##* } # the last job count stands for "all cores"

if [ -n "$keep" ]; then
    work=$keep
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
export QUILLORA_HOME="$work/home"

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

# One run of the CLI: sets run_wall (s), run_cpu (s) and run_peak (kB).
timed_run() { # OUTPUT INPUT JOBS FORMAT [PREFIX...]
    local out=$1 in=$2 jobs=$3 format=${4%+insights} options=()
    [ "$4" = "$format" ] || options=(--insights)
    shift 4
    local start end
    start=$EPOCHREALTIME
    "$@" /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$cli" analyze -j "$jobs" --format "$format" \
        "${options[@]}" -o "$out" "$in"
    end=$EPOCHREALTIME
    read -r user sys run_peak <"$work/time.txt"
    run_wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    run_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

declare -A wall cpu peak
results=()

# The best of the runs of one kind, count and job count; checks the output against -j 1.
measure() { # KIND COUNT JOBS INPUT [FORMAT]
    local kind=$1 count=$2 jobs=$3 in=$4 format=${5:-csv} key="$1 $2 $3"
    local out="$work/out-${kind//\//-}-$count-$jobs.out" prefix=()
    [ "$jobs" = 1 ] && prefix=("${pinned[@]}")
    local best_wall="" best_cpu="" most_peak=0 r
    for ((r = 0; r < runs; ++r)); do
        timed_run "$out" "$in" "$jobs" "$format" "${prefix[@]}"
        if [ -z "$best_wall" ] || awk -v a="$run_wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
            best_wall=$run_wall
            best_cpu=$run_cpu
        fi
        [ "$run_peak" -gt "$most_peak" ] && most_peak=$run_peak
    done
    wall[$key]=$best_wall
    cpu[$key]=$best_cpu
    peak[$key]=$most_peak
    results+=("$key")
    local first="$work/out-${kind//\//-}-$count-1.out"
    if [ "$jobs" != 1 ] && [ -f "$first" ]; then
        cmp -s "$first" "$out" ||
            { echo "bench-cli.sh: output of -j $jobs differs from -j 1 ($kind, $count titles)" >&2; exit 1; }
        rm -f "$out"
        identical+=("$kind $count: -j $jobs")
    fi
    awk -v k="$kind" -v n="$count" -v j="$jobs" -v t="$best_wall" -v c="$best_cpu" -v kb="$most_peak" \
        'BEGIN { printf "  %-20s %9d titles  -j %-3s %8.3f s  %10.0f titles/s  CPU %7.2f s  peak %7.1f MB\n",
                 k, n, j, t, n / t, c, kb / 1024 }'
}

# Start-up with 0 titles: cold (an empty data folder, which the run fills from the carried data)
# and warm (the folder as the cold run left it). Sets startup_cold and startup_warm (s).
measure_startup() {
    local empty="$work/empty.txt" out="$work/out-empty.csv" r best_cold="" best_warm=""
    : >"$empty"
    for ((r = 0; r < 4 * runs; ++r)); do
        rm -rf "$QUILLORA_HOME"
        local start end t
        start=$EPOCHREALTIME
        "${pinned[@]}" "$cli" analyze -o "$out" "$empty"
        end=$EPOCHREALTIME
        t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [ -z "$best_cold" ] || awk -v a="$t" -v b="$best_cold" 'BEGIN { exit !(a < b) }'; then best_cold=$t; fi
        start=$EPOCHREALTIME
        "${pinned[@]}" "$cli" analyze -o "$out" "$empty"
        end=$EPOCHREALTIME
        t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [ -z "$best_warm" ] || awk -v a="$t" -v b="$best_warm" 'BEGIN { exit !(a < b) }'; then best_warm=$t; fi
    done
    startup_cold=$best_cold
    startup_warm=$best_warm
}

# --- the runs -------------------------------------------------------------------------------------

# The machine's CPU time so far, all CPUs: "busy stolen total" in clock ticks (from /proc/stat).
cpu_ticks() {
    awk '/^cpu / { t = 0; for (i = 2; i <= 9; ++i) t += $i; print t - $5 - $6 - $9, $9, t }' /proc/stat 2>/dev/null || echo "0 0 0"
}
ticks_before=$(cpu_ticks)

identical=()
echo "quillora-cli analyze ($cli), $cores cores, job counts: $jobs_list, best of $runs runs"
measure_startup
awk -v c="$startup_cold" -v w="$startup_warm" \
    'BEGIN { printf "  start-up, 0 titles: cold data folder (written) %.1f ms, warm %.1f ms\n", c * 1000, w * 1000 }'

# The templated headlines and the other formats run at -j 1 and on all cores only.
templated_jobs=1
[ "$all" = 1 ] || templated_jobs="1 $all"
if [ "$templated" = 1 ]; then
    templated_titles 100000 "$work/templated-100000.txt"
    for j in $templated_jobs; do
        measure templated 100000 "$j" "$work/templated-100000.txt"
    done
    [ -n "$keep" ] || rm -f "$work/out-templated-100000-1.out" "$work/templated-100000.txt"
fi

for n in $counts; do
    varied_titles "$n" "$work/varied-$n.txt"
    for j in $jobs_list; do
        measure varied "$n" "$j" "$work/varied-$n.txt"
    done
    if [ "$n" = "${counts%% *}" ]; then
        for f in $formats; do
            case $f in
            csv | txt | jsonl | qrlx | csv+insights | txt+insights | jsonl+insights) ;;
            *) echo "bench-cli.sh: unknown format $f" >&2; exit 2 ;;
            esac
            for j in $templated_jobs; do
                measure "varied/$f" "$n" "$j" "$work/varied-$n.txt" "$f"
            done
            [ -n "$keep" ] || rm -f "$work/out-varied-${f//\//-}-$n-1.out"
        done
    fi
    [ -n "$keep" ] || rm -f "$work/out-varied-$n-1.out" "$work/varied-$n.txt"
done

# Instructions per title at -j 1, where the machine lets perf count them.
instructions=""
first_count=${counts%% *}
if command -v perf >/dev/null &&
    perf stat -x, -e instructions:u -- true 2>&1 >/dev/null | grep -q '^[0-9][0-9]*,'; then
    varied_titles "$first_count" "$work/varied-perf.txt"
    counted=$(perf stat -x, -e instructions:u -- "$cli" analyze -j 1 -o "$work/out-perf.csv" "$work/varied-perf.txt" 2>&1 >/dev/null |
        awk -F, '/instructions/ && $1 ~ /^[0-9]+$/ { print $1 }' || true)
    [ -n "$counted" ] && instructions=$(awk -v i="$counted" -v n="$first_count" 'BEGIN { printf "%.0f", i / n }')
    rm -f "$work/out-perf.csv" "$work/varied-perf.txt"
fi

# --- summary --------------------------------------------------------------------------------------

ticks_after=$(cpu_ticks)

echo
echo "All runs (wall time of the best run; CPU = user + system of that run; peak = largest of the runs):"
printf '  %-20s %9s %5s %10s %14s %10s %10s\n' kind titles jobs seconds titles/s "CPU s" "peak MB"
for key in "${results[@]}"; do
    read -r kind n j <<<"$key"
    awk -v k="$kind" -v n="$n" -v j="$j" -v t="${wall[$key]}" -v c="${cpu[$key]}" -v kb="${peak[$key]}" \
        'BEGIN { printf "  %-20s %9d %5s %10.3f %14.0f %10.2f %10.1f\n", k, n, j, t, n / t, c, kb / 1024 }'
done
for line in "${identical[@]}"; do
    echo "  output identical to -j 1: $line"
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

echo
echo "Summary (varied titles, CSV to a file, best of $runs runs; $cores cores):"
printf '  %-52s %-24s %-26s %s\n' Measure Figure Target ""
row() { printf '  %-52s %-24s %-26s %s\n' "$1" "$2" "$3" "$4"; }

grouped() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
has() { [ -n "${wall[$1]:-}" ]; }
rate() { awk -v n="$2" -v t="${wall[$1]}" 'BEGIN { printf "%.0f", n / t }'; }

if has "varied 100000 1"; then
    r=$(rate "varied 100000 1" 100000)
    row "-j 1, 100,000 titles, whole process" "$(grouped "$r") titles/s" ">= 200,000 titles/s" "$(verdict "$r" ge 200000)"
fi
w=$(awk -v s="$startup_warm" 'BEGIN { printf "%.1f", s * 1000 }')
row "start-up, warm data folder, 0 titles" "$w ms" "<= 30 ms" "$(verdict "$w" le 30)"
row "start-up, cold data folder, 0 titles" "$(awk -v s="$startup_cold" 'BEGIN { printf "%.1f ms", s * 1000 }')" "" ""
for n in $counts; do
    if [ "$all" != 1 ] && has "varied $n 1" && has "varied $n $all"; then
        x=$(awk -v a="${wall[varied $n 1]}" -v b="${wall[varied $n $all]}" 'BEGIN { printf "%.2f", a / b }')
        share=$(awk -v x="$x" -v c="$all" 'BEGIN { printf "%.2f", x / c }')
        goal=$(awk -v c="$all" 'BEGIN { printf "%.1f", 0.6 * c }')
        label="-j $all vs -j 1, $(grouped "$n") titles"
        if [ "$n" = 1000000 ]; then
            row "$label" "${x}x (${share} of linear)" ">= ${goal}x (0.6 x $all)" "$(verdict "$x" ge "$goal")"
        else
            row "$label" "${x}x (${share} of linear)" "" ""
        fi
    fi
done
for n in $counts; do
    most=0
    for j in $jobs_list; do
        has "varied $n $j" && [ "${peak[varied $n $j]}" -gt "$most" ] && most=${peak[varied $n $j]}
    done
    mb=$(awk -v kb="$most" 'BEGIN { printf "%.1f", kb / 1024 }')
    if [ "$n" = 1000000 ]; then
        row "peak memory, 1,000,000 titles (any -j)" "$mb MB" "<= 150 MB" "$(verdict "$mb" le 150)"
    else
        row "peak memory, $(grouped "$n") titles (any -j)" "$mb MB" "" ""
    fi
done
if has "varied $first_count 1"; then
    row "per title at -j 1, $(grouped "$first_count") titles, whole process" \
        "$(awk -v n="$first_count" -v t="${wall[varied $first_count 1]}" 'BEGIN { printf "%.2f us", t / n * 1e6 }')" "" ""
fi
if [ -n "$instructions" ]; then
    row "instructions per title, -j 1 (perf)" "$instructions" "" ""
fi
if has "templated 100000 1"; then
    row "templated headlines, -j 1, 100,000 titles" "$(grouped "$(rate "templated 100000 1" 100000)") titles/s" "" ""
fi
# On a virtual machine the host may run other guests on this machine's CPUs ("steal"); every
# wall-clock figure above is slower by about that share, and the other load of the machine
# (busy share, this script's runs included) counts too.
read -r b0 s0 t0 <<<"$ticks_before"
read -r b1 s1 t1 <<<"$ticks_after"
if [ "$t1" -gt "$t0" ]; then
    awk -v b=$((b1 - b0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) \
        'BEGIN { printf "\nMachine during the runs: %.0f %% of all CPU time busy, %.0f %% stolen by the host.\n", 100 * b / t, 100 * s / t }'
fi
[ "$check" = 1 ] && [ "$missed" = 1 ] && exit 3
exit 0
