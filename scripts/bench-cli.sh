#!/usr/bin/env bash
# Throughput and peak memory of `quillora-cli analyze` on generated titles.
# Usage: scripts/bench-cli.sh [BUILD_DIR] [TITLE_COUNT]
set -euo pipefail

build_dir=${1:-build}
count=${2:-100000}
cli="$build_dir/quillora-cli"
[ -x "$cli" ] || { echo "bench-cli.sh: no quillora-cli in $build_dir" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench-cli.sh: /usr/bin/time is needed (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLORA_HOME="$work/home"

# Realistic headlines: templates filled from word lists, a fixed seed, about 6 to 12 words each.
python3 - "$count" >"$work/titles.txt" <<'PY'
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
for _ in range(n):
    print(random.choice(templates)())
PY

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

# Start-up on one title: the first run writes the data folder (cold), the second finds it (warm).
# The timed runs below all start warm.
cold=$(seconds sh -c 'echo "warm" | "$0" analyze' "$cli")
warm=$(seconds sh -c 'echo "warm" | "$0" analyze' "$cli")

run() {
    local jobs=$1
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -v "$cli" analyze -j "$jobs" -o "$work/out-$jobs.csv" "$work/titles.txt" 2>"$work/time-$jobs.txt"
    end=$(date +%s.%N)
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$jobs.txt")
    awk -v n="$count" -v s="$start" -v e="$end" -v j="$jobs" -v kb="$peak" \
        'BEGIN { t = e - s; printf "-j %-3s %8.3f s %12.0f titles/s   peak %6.1f MB\n", j, t, n / t, kb / 1024 }'
}

cores=$(nproc)
echo "quillora-cli analyze, $count titles ($(wc -c <"$work/titles.txt") bytes), $cores cores"
echo "start-up, one title: cold (data folder written) $cold s, warm $warm s"
run 1
for j in 2 4 8; do
    [ "$j" -lt "$cores" ] && run "$j"
done
run "$cores"
cmp -s "$work/out-1.csv" "$work/out-$cores.csv" && echo "output of -j 1 and -j $cores identical" ||
    { echo "bench-cli.sh: output of -j 1 and -j $cores differ" >&2; exit 1; }
