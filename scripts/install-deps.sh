#!/bin/sh
# Installs the Debian 12 packages the project builds, tests and runs with (only what is missing).
# Quiet and quick when everything is there: one look at the package database, no package manager.
set -eu
PACKAGES="cmake make g++ pkg-config git ca-certificates \
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 \
  libcurl4-openssl-dev mythes-en-us \
  libgtest-dev libgmock-dev libbenchmark-dev libmythes-dev libcli11-dev nlohmann-json3-dev libeigen3-dev \
  xvfb xauth python3 openssl locales \
  python3-dev pybind11-dev python3-pandas python3-dask python3-distributed \
  clang clang-format libclang-rt-14-dev \
  libhyphen-dev hyphen-en-us fonts-liberation2 libfreetype-dev \
  g++-aarch64-linux-gnu qemu-user \
  desktop-file-utils appstream libxml2-utils shared-mime-info groff-base bash-completion dpkg-dev lintian"
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null | awk '/ install ok installed$/ { print $1 }' || true)
missing=""
for p in $PACKAGES; do
  case " $(echo $installed) " in
    *" $p "*) ;;
    *) missing="$missing $p" ;;
  esac
done
if [ -n "$missing" ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing Debian packages:$missing" >&2
      echo "Run this as root (there is no sudo here): apt-get install -y$missing" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing:$missing"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
