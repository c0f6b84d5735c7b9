#!/usr/bin/env bash
# The tagger of npm's "pos" package on the varied titles, for comparison with the program's
# tagging (build/bench/quillora_bench --benchmark_filter=TagTitle). The package is fetched at a
# pinned version, its archive checked against a pinned SHA-512, and installed without running
# install scripts into a folder of its own (never into the repository). Needs node and npm; not
# part of the test suite.
# Usage: scripts/bench-pos-tagger.sh [TITLE_COUNT] [WORK_DIR] [BUILD_DIR]
#   (100000 titles; a temporary folder; build): the program's own tagging on the same titles is
#   printed beside when BUILD_DIR holds bench/quillora_bench.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
count=${1:-100000}
build_dir=${3:-build}
pos_version=0.4.2
pos_sha512=5HtivCe1HaOqjQZZNhtKrIR1zBvm2FLVVGl4b1poHPZDbXq1BEqYOlmWmetbzqrkRFITxPbEpVgpB03qNS4cSw==

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "bench-pos-tagger.sh: node and npm are needed" >&2
    exit 1
fi
if [ -n "${2:-}" ] && [ "$2" != - ]; then
    work=$2
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

if [ ! -f "$work/node_modules/pos/package.json" ]; then
    tarball=$(cd "$work" && npm pack --silent "pos@$pos_version")
    sum=$(openssl dgst -sha512 -binary "$work/$tarball" | base64 -w0)
    [ "$sum" = "$pos_sha512" ] ||
        { echo "bench-pos-tagger.sh: $tarball does not have the expected SHA-512" >&2; exit 1; }
    (cd "$work" && npm install --silent --no-save --no-audit --no-fund --ignore-scripts --offline "./$tarball")
fi

python3 "$here/varied-titles.py" "$count" >"$work/titles.txt"
NODE_PATH="$work/node_modules" node "$here/../bench/compare/pos-tagger.js" "$work/titles.txt" 3

bench="$build_dir/bench/quillora_bench"
if [ -x "$bench" ]; then
    echo "quillora's tagger (TagTitle, the fastest of 3 repetitions; varied: 100,000 of these titles):"
    "$bench" --benchmark_filter='^BM_TagTitle/' --benchmark_repetitions=3 --benchmark_min_time=0.3 \
        --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"BM_TagTitle\// { n = $1; gsub(/"|BM_TagTitle\//, "", n); ns = $3 + 0
                  if (n ~ /^(varied|repeated)$/ && (!(n in best) || ns < best[n])) best[n] = ns }
             END { printf "  varied:   %6.2f us per title\n  repeated: %6.2f us per title\n", best["varied"] / 1000, best["repeated"] / 1000 }'
fi
