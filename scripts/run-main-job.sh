#!/bin/sh
# The program's main job: with a display, the desktop program; headless, the command-line tool
# scoring the bundled sample titles.
set -eu
BUILD="${BUILD:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$BUILD/quillora" ]; then
  exec "$BUILD/quillora"
fi
exec "$BUILD/quillora-cli" analyze --format txt samples/titles.txt
