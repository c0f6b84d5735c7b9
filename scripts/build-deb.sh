#!/bin/sh
# Builds the Debian packages with Debian's compiler and linker flags (dpkg-buildflags with every
# hardening feature: fortify, stack protector, relro, bindnow; PIE is the compiler's default), in a
# build folder of its own holding the programs and the Python module only, and checks them with
# lintian: quillora (the programs) and python3-quillora (the module). The packages are copied
# into BUILD.
# Usage: scripts/build-deb.sh [BUILD]   (default: build; the package's own tree is BUILD/deb)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out="$build/deb"
JOBS=${JOBS:-$(nproc)}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags (fortify) go with the compilers'.
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"
# A tree of its own, so the flags above are those of its first configuration; installing does not
# build the tests and benchmarks, which the package does not hold.
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DQUILLORA_BUILD_BENCH=OFF -DQUILLORA_SLOW_TESTS=OFF \
  -DQUILLORA_ARM64_CHECK=OFF -DCMAKE_STRIP="$(pwd)/scripts/deb-strip.sh" >/dev/null
cmake --build "$out" -j "$JOBS" --target quillora_programs quillora_docs _quillora
rm -f "$out"/quillora_*.deb "$out"/python3-quillora_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
for deb in "$out"/quillora_*.deb "$out"/python3-quillora_*.deb; do
  cp "$deb" "$build/"
  # Every tag counts, pedantic ones included; packaging/lintian-overrides names the only accepted ones.
  lintian --pedantic -EI --fail-on error,warning,info,pedantic "$deb"
  echo "$build/$(basename "$deb")"
done
