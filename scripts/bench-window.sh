#!/usr/bin/env bash
# Times the titles table in a real window, as a user waits for it: the desktop program loads a data
# file given on its command line, then heading clicks (sort), search keystrokes and clearing the
# search are sent with xdotool, and each is timed until the program's event loop is idle again
# (it answers a clipboard request only then; /work/shared/tools/gui-time or the copy beside this
# script's caller, see GUI_TIME). Also prints the load time and the program's memory after the
# load (resident and peak, from /proc).
#
# Usage: scripts/bench-window.sh [BUILD_DIR]        (default: build)
#   --rows "N ..."   data files of N varied titles (default: "100000"); made once with
#                    quillora-cli --format qrlx and kept in the work folder
#   --work DIR       work folder (default: /tmp/quillora-bench-window)
#   --file PATH      time this data file instead (rows are not made)
#   --profile PATH   start with this audience profile loaded (the "Predicted" column): the program
#                    gets a data folder of its own under the work folder, whose settings name the
#                    profile; the first sort by Predicted is timed from the load until the rows
#                    move (it waits for every row's rate), later ones as the other sorts are
# Needs: DISPLAY pointing at an X server with a window manager (Xvfb :N -screen 0 1600x1000x24 &
# openbox &), xdotool and xclip. The window is placed at 0,0 and sized 1000 x 700; the positions
# below are those of that layout.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build_dir=build
rows_list="100000"
work=/tmp/quillora-bench-window
files=()
profile=""
while [ $# -gt 0 ]; do
    case "$1" in
    --rows) rows_list="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --file) files+=("$2"); shift 2 ;;
    --profile) profile="$(realpath "$2")"; shift 2 ;;
    *) build_dir="$1"; shift ;;
    esac
done
gui_time="${GUI_TIME:-/work/shared/tools/gui-time}"
program="$build_dir/quillora"
cli="$build_dir/quillora-cli"
for tool in xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "bench-window: needs $tool" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "bench-window: DISPLAY is not set" >&2; exit 2; }
[ -x "$program" ] || { echo "bench-window: no $program" >&2; exit 2; }
[ -x "$gui_time" ] || { echo "bench-window: no gui-time at $gui_time (set GUI_TIME)" >&2; exit 2; }
mkdir -p "$work/home"

# Window-relative positions in the 1000 x 700 window.
heading_y=181
first_row_y=205
title_x=199
num_chars_x=516
num_words_x=598
overall_x=925
predicted_x=925
if [ -n "$profile" ]; then
    # The Predicted column takes its width from the Title column: the others move left by 82.
    num_chars_x=434
    num_words_x=516
    overall_x=843
    export QUILLORA_HOME="$work/home/with-profile"
    mkdir -p "$QUILLORA_HOME"
    printf '[AUDIENCE]\r\nProfile=%s\r\n' "$profile" >"$QUILLORA_HOME/quillora.ini"
fi

if [ ${#files[@]} -eq 0 ]; then
    for n in $rows_list; do
        f="$work/titles-$n.qrlx"
        if [ ! -s "$f" ]; then
            /usr/bin/python3 "$here/varied-titles.py" "$n" >"$work/titles-$n.txt"
            "$cli" analyze --format qrlx -o "$f" "$work/titles-$n.txt" || exit 1
        fi
        files+=("$f")
    done
fi

status() { # PID KEY -> MB
    awk -v k="$2:" '$1 == k { printf "%.0f", $2 / 1024 }' "/proc/$1/status"
}

time_action() { # LABEL ACTION...
    local label="$1"
    shift
    printf '  %-34s %s\n' "$label" "$("$gui_time" "$@")"
}

for f in "${files[@]}"; do
    echo "$(basename "$f"): $(($(stat -L -c %s "$f") / 1000000)) MB"
    start=$(date +%s%N)
    HOME="$work/home" "$program" "$f" >/dev/null 2>&1 &
    pid=$!
    win=""
    while [ -z "$win" ] || ! xdotool getwindowgeometry "$win" >/dev/null 2>&1; do
        sleep 0.1
        win=$(xdotool search --onlyvisible --pid "$pid" --name '^Quillora - v' 2>/dev/null | head -1)
    done
    xdotool windowsize "$win" 1000 700
    xdotool windowmove "$win" 0 0
    xdotool windowactivate --sync "$win"
    # Loaded once a copied cell of the first row holds text: the empty table copies nothing.
    printf '' | xclip -selection clipboard
    while :; do
        xdotool mousemove --window "$win" "$num_words_x" "$first_row_y" click 1 key ctrl+c
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null)
        [ -n "$text" ] && break
        kill -0 "$pid" 2>/dev/null || { echo "  the program ended"; continue 2; }
        sleep 0.1
    done
    loaded=$(date +%s%N)
    printf '  %-34s %d ms\n' "load (window start to rows shown)" $(((loaded - start) / 1000000))
    printf '  %-34s %s MB resident, %s MB peak\n' "memory after the load" "$(status "$pid" VmRSS)" "$(status "$pid" VmHWM)"

    # The clipboard holds one short cell, so each answer costs nothing itself.
    xdotool mousemove --window "$win" "$num_words_x" "$first_row_y" click 1
    "$gui_time" own "$win" || exit 1
    # What an action costs that does next to nothing: the floor of every figure below.
    for k in 1 2; do
        time_action "click on a cell (the floor)" xdotool mousemove --window "$win" "$num_words_x" "$first_row_y" click 1
    done
    if [ -n "$profile" ]; then
        copy_title() {
            xdotool mousemove --window "$win" "$title_x" "$first_row_y" click 1 key ctrl+c
            timeout 2 xclip -o -selection clipboard 2>/dev/null
        }
        first=$(copy_title)
        xdotool mousemove --window "$win" "$predicted_x" "$heading_y" click 1
        while [ "$(copy_title)" = "$first" ]; do
            sleep 0.05
        done
        printf '  %-34s %d ms\n' "sort by Predicted (after the load)" $((($(date +%s%N) - loaded) / 1000000))
        xdotool mousemove --window "$win" "$num_words_x" "$first_row_y" click 1
        "$gui_time" own "$win" || exit 1
        for order in descending ascending; do
            time_action "sort by Predicted, $order" xdotool mousemove --window "$win" "$predicted_x" "$heading_y" click 1
        done
    fi
    for c in "Title:$title_x" "Num Chars:$num_chars_x" "Overall Score:$overall_x"; do
        for order in ascending descending; do
            time_action "sort by ${c%%:*}, $order" xdotool mousemove --window "$win" "${c##*:}" "$heading_y" click 1
        done
    done
    xdotool key --window "$win" ctrl+f
    sleep 0.3
    for k in w a y; do
        time_action "search keystroke '$k'" xdotool key "$k"
    done
    for k in 1 2; do
        time_action "search keystroke BackSpace" xdotool key BackSpace
    done
    time_action "clear the search (last BackSpace)" xdotool key BackSpace
    xdotool key --window "$win" ctrl+f
    sleep 0.3
    time_action "search keystroke 'q' (one letter)" xdotool key q
    time_action "clear the search (BackSpace)" xdotool key BackSpace
    printf '  %-34s %s MB resident, %s MB peak\n' "memory at the end" "$(status "$pid" VmRSS)" "$(status "$pid" VmHWM)"
    kill "$pid"
    wait "$pid" 2>/dev/null
done
