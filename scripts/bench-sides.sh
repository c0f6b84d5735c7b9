# shellcheck shell=bash
# Sourced by the benchmark scripts: the command-line tools they compare. Fills cli_of[ours] from
# the build folder and, with a baseline (a quillora-cli or the build folder holding one),
# cli_of[base], with sides listing them; exits naming the script when one is missing.
# Usage: bench_sides SCRIPT-NAME BUILD-FOLDER [BASELINE]
bench_sides() {
    local script=$1 build=$2 baseline=${3:-}
    declare -gA cli_of
    cli_of[ours]="$build/quillora-cli"
    sides=(ours)
    if [ -n "$baseline" ]; then
        [ -d "$baseline" ] && baseline="$baseline/quillora-cli"
        cli_of[base]=$baseline
        sides+=(base)
    fi
    local side
    for side in "${sides[@]}"; do
        [ -x "${cli_of[$side]}" ] || { echo "$script: no quillora-cli at ${cli_of[$side]}" >&2; exit 1; }
    done
}
