#!/bin/sh
# Builds a private MIME database from the package file and checks that a data file written by the
# CLI is recognised by content alone.
set -eu
mime="$1"
cli="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
grep -q 'application/x-quillora-titles' "$work/mime/globs2" || { echo "glob missing"; exit 1; }
grep -q 'application/x-quillora-titles' "$work/mime/magic" || { echo "magic rule missing"; exit 1; }
printf 'win a free holiday today\n' | QUILLORA_HOME="$work/home" "$cli" analyze --format qrlx -o "$work/titles.bin" -
# The file starts with the bytes the magic rule expects.
head -c 6 "$work/titles.bin" | od -An -tx1 | tr -d ' \n' | grep -qx 'fffe39002c00' || { echo "data file does not start as the magic rule says"; exit 1; }
echo "MIME type recognised"
