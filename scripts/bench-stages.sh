#!/usr/bin/env bash
# The stages of one title in process (bench/StageBench.cpp), each run several times on a shared
# machine and the fastest run printed, varied titles beside repeated ones.
# Usage: scripts/bench-stages.sh [BUILD_DIR] [REPETITIONS]   (build, 5)
set -euo pipefail

build_dir=${1:-build}
repetitions=${2:-5}
bench="$build_dir/bench/quillora_bench"
[ -x "$bench" ] || { echo "bench-stages.sh: no bench/quillora_bench in $build_dir" >&2; exit 1; }

json=$(mktemp)
trap 'rm -f "$json"' EXIT
stages='^BM_(Clean|TagTitle|SumTitleSentiment|SentimentScore|PowerScore|LengthScore|AnalyzeTitle|AnalyzeTitleValues|OutputLine|TitleToCsvLine)/'
"$bench" --benchmark_filter="$stages|^BM_ReadTitles/|^BM_BuildIndexesFromBytes\$|^BM_RereadingFilesPerTitle" \
    --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
    --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null

python3 - "$json" "$repetitions" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
best = {}
order = []
for r in runs:
    if r.get("run_type") != "iteration":
        continue
    name = r["run_name"]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
    # A run over many titles per iteration says how many.
    per = r.get("titles", 1)
    wall, cpu = r["real_time"] * scale / per, r["cpu_time"] * scale / per
    if name not in best:
        order.append(name)
        best[name] = (wall, cpu)
    best[name] = (min(best[name][0], wall), min(best[name][1], cpu))

def show(ns):
    return f"{ns / 1e6:9.1f} ms" if ns >= 1e6 else f"{ns / 1e3:9.2f} us"

print(f"Stages of one title, fastest of {sys.argv[2]} repetitions each (per title or per call;")
print("CPU time leaves out what the host steals from a virtual machine; with threads, the wall")
print("time per title of all threads together):")
print(f"  {'':52s}{'wall':>12s}{'CPU':>12s}")
for name in order:
    shown = name[3:] if name.startswith("BM_") else name
    wall, cpu = best[name]
    threaded = "threads:" in name and not name.endswith("threads:1")
    extra = ""
    if name.startswith("BM_ReadTitles"):
        extra = "  (per title)"
    if name.startswith("BM_RereadingFilesPerTitle"):
        extra = f"  ({1e9 / wall:.1f} titles/s)"
    print(f"  {shown:52s}{show(wall):>12s}{'' if threaded else show(cpu):>12s}{extra}")
PY
