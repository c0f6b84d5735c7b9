#!/bin/sh
# Looks up every headword of a thesaurus (as written, upper-cased, padded, and one near miss each)
# with two builds of quillora-cli, in text and in JSON lines, each from a data folder of its own
# holding that thesaurus, and fails unless the outputs are byte for byte the same.
# Usage: scripts/compare-synonyms.sh OLD_CLI NEW_CLI [THESAURUS]
#   THESAURUS  a thesaurus in the MyThes text format put into both data folders (default: the one
#              first start writes)
set -eu
old=$1
new=$2
thesaurus=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in old new; do
  mkdir -p "$work/$side-home"
  [ -n "$thesaurus" ] && cp "$thesaurus" "$work/$side-home/thes_us_v2.fdat"
done
# First start writes what is missing; the headwords come from the data folder's copy.
QUILLORA_HOME="$work/old-home" $old synonyms a >/dev/null
/usr/bin/python3 - "$work/old-home/thes_us_v2.fdat" "$work/words" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read().decode('latin-1')
words = []
for line in data.splitlines()[1:]:
    line = line.strip(''.join(chr(c) for c in range(33)))
    if '(' in line or '|' not in line:
        continue
    h = line.split('|', 1)[0].strip()
    if not h or '\0' in h:
        continue
    words += [h, h.upper(), '  ' + h + ' ', h + 'x']
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    for w in words:
        out.write(w + '\n')
EOF
echo "$(wc -l <"$work/words") queries"
status=0
for format in text jsonl; do
  for side in old new; do
    if [ "$side" = old ]; then cli=$old; else cli=$new; fi
    # shellcheck disable=SC2086 # the command's words are meant to split
    QUILLORA_HOME="$work/$side-home" xargs -d '\n' -n 4000 $cli synonyms --format "$format" <"$work/words" \
      >"$work/$side.$format"
  done
  if cmp -s "$work/old.$format" "$work/new.$format"; then
    echo "same: $format ($(wc -l <"$work/new.$format") lines, $(wc -c <"$work/new.$format") bytes)"
  else
    echo "DIFFERENT: $format"
    diff "$work/old.$format" "$work/new.$format" | head -20 || true
    status=1
  fi
done
exit $status
