#!/bin/sh
# Installs the build into a temporary prefix, makes the prefix read-only and runs both programs
# from there: the data files go to the user's own folder and nothing is written into the prefix.
set -eu
build="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
(cd "$prefix" && find . | sort) > "$work/before.txt"

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share"
unset QUILLORA_HOME
mkdir -p "$HOME"
printf 'win a free holiday today\nTen ways to cook rice\n' > "$work/titles.txt"
"$prefix/bin/quillora-cli" analyze "$work/titles.txt" > "$work/out.csv"
grep -q '"win a free holiday today","free,win"' "$work/out.csv" || { echo "unexpected CLI output"; cat "$work/out.csv"; exit 1; }
test -f "$XDG_DATA_HOME/quillora/PowerWordsData.txt" || { echo "the CLI did not use the per-user data folder"; exit 1; }

if [ -x "$prefix/bin/quillora" ]; then
    # The desktop program starts, writes its first-start files and keeps running until stopped.
    rm -rf "$XDG_DATA_HOME/quillora"
    QT_QPA_PLATFORM=offscreen timeout 10 "$prefix/bin/quillora" >/dev/null 2>&1 &
    pid=$!
    i=0
    while [ ! -f "$XDG_DATA_HOME/quillora/PowerWordsData.txt" ] && [ $i -lt 200 ]; do
        sleep 0.05
        i=$((i + 1))
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    test -f "$XDG_DATA_HOME/quillora/PowerWordsData.txt" || { echo "the desktop program did not use the per-user data folder"; exit 1; }
fi

(cd "$prefix" && find . | sort) > "$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || { echo "files were written into the installation"; exit 1; }
echo "installed programs ran from a read-only prefix"
