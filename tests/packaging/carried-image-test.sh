#!/bin/sh
# The carried data lies once in the installation, in the private library libquillora-data that
# both programs load; a missing library, or one from another build, stops a program with the
# loader's message before anything is scored, never with a wrong score.
set -eu
build="$1"
thesaurus="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$(find "$prefix" -name libquillora-data.so)
[ -n "$lib" ] || { echo "libquillora-data.so is not installed"; exit 1; }
case "$lib" in
    "$prefix"/lib*/quillora/libquillora-data.so) ;;
    *) echo "libquillora-data.so is not in a private folder: $lib"; exit 1 ;;
esac

# A piece of the carried thesaurus is in the library and in neither program.
piece="$work/piece"
awk 'NR > 100000 && length($0) > 60 { print; exit }' "$thesaurus" > "$piece"
grep -qaF -f "$piece" "$lib" || { echo "the library does not hold the carried thesaurus"; exit 1; }
for program in "$prefix"/bin/*; do
    if grep -qaF -f "$piece" "$program"; then echo "$program carries the data itself"; exit 1; fi
done

export QUILLORA_HOME="$work/home"
mkdir -p "$QUILLORA_HOME"
printf 'win a free holiday today\n' > "$work/titles.txt"
cli="$prefix/bin/quillora-cli"
"$cli" analyze "$work/titles.txt" > "$work/out.csv"
grep -q '"win a free holiday today","free,win"' "$work/out.csv" || { echo "unexpected output"; cat "$work/out.csv"; exit 1; }

# refused LIBRARY PATTERN: the program does not start with that library and says why.
refused() {
    if "$cli" analyze "$work/titles.txt" > "$work/refused.csv" 2> "$work/refused.err"; then
        echo "quillora-cli ran with $1"; exit 1
    fi
    [ ! -s "$work/refused.csv" ] || { echo "quillora-cli wrote output with $1"; exit 1; }
    grep -q "$2" "$work/refused.err" || { echo "no clear message with $1:"; cat "$work/refused.err"; exit 1; }
}

# Another build's library: the same bytes but for the digest in the image's function name.
cp "$lib" "$work/good.so"
/usr/bin/python3 - "$work/good.so" "$lib" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
names = set(re.findall(rb"quillora_carried_image_[0-9a-f]{24}", data))
assert len(names) == 1, names
name = names.pop()
other = name[:-1] + (b"0" if name[-1:] != b"0" else b"1")
open(sys.argv[2], "wb").write(data.replace(name, other))
PY
refused "another build's library" "quillora_carried_image_"

rm "$lib"
refused "no library" "libquillora-data.so"
echo "the carried data is installed once and checked at start"
