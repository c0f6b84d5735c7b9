#!/bin/sh
# Cross-builds the core, the command-line tool and the core tests for arm64 into OUT (Debian's
# g++-aarch64-linux-gnu; GoogleTest from /usr/src/googletest built for the target once).
# Usage: scripts/arm64-build.sh SOURCE_DIR OUT [JOBS]
set -eu
src=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${3:-$(nproc)}
toolchain="$src/cmake/aarch64.cmake"

# GoogleTest for the target, unless Debian's arm64 library is installed.
packages=""
if [ ! -f /usr/lib/aarch64-linux-gnu/cmake/GTest/GTestConfig.cmake ]; then
  if [ ! -f "$out/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/gtest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$out/gtest" >/dev/null
    cmake --build "$out/gtest-build" -j "$jobs" >/dev/null
    cmake --install "$out/gtest-build" >/dev/null
  fi
  packages="-DGTest_DIR=$out/gtest/lib/cmake/GTest"
fi

# The header-only libraries of the build machine, seen through a prefix that holds nothing else,
# so that no other header of the build machine reaches the target's compiler.
headers="$out/host-headers"
mkdir -p "$headers/include" "$headers/share/cmake"
for h in CLI nlohmann eigen3; do ln -sfn "/usr/include/$h" "$headers/include/$h"; done
for c in CLI11 nlohmann_json; do ln -sfn "/usr/share/cmake/$c" "$headers/share/cmake/$c"; done
ln -sfn /usr/share/eigen3/cmake "$headers/share/cmake/Eigen3"

cmake -S "$src" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  $packages -DCLI11_DIR="$headers/share/cmake/CLI11" -Dnlohmann_json_DIR="$headers/share/cmake/nlohmann_json" \
  -DEigen3_DIR="$headers/share/cmake/Eigen3" \
  -DQUILLORA_BUILD_GUI=OFF -DQUILLORA_BUILD_BENCH=OFF \
  -DQUILLORA_ARM64_CHECK=OFF -DQUILLORA_WERROR="${QUILLORA_WERROR:-OFF}" >/dev/null
cmake --build "$out/build" -j "$jobs" --target quillora-cli quillora_tests
