#!/bin/sh
# Scores title files with two builds of quillora-cli (here: the native one and the arm64 one under
# qemu) in every output format and fails unless the outputs are byte for byte the same.
# Usage: scripts/compare-cli-output.sh "NATIVE_CLI" "OTHER_CLI" TITLES...
# (each CLI may be a command with arguments, such as "qemu-aarch64 -L /usr/aarch64-linux-gnu cli")
set -eu
native=$1
other=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for titles in "$@"; do
  name=$(basename "$titles")
  for format in csv txt jsonl qrlx; do
    for side in native other; do
      if [ "$side" = native ]; then cli=$native; else cli=$other; fi
      mkdir -p "$work/$side-home"
      # shellcheck disable=SC2086 # the command's words are meant to split
      QUILLORA_HOME="$work/$side-home" $cli analyze --format "$format" -o "$work/$side.$format" "$titles"
    done
    if cmp -s "$work/native.$format" "$work/other.$format"; then
      echo "same: $name as $format"
    else
      echo "DIFFERENT: $name as $format"
      diff "$work/native.$format" "$work/other.$format" | head -20 || true
      status=1
    fi
  done
done
exit $status
