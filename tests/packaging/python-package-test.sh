#!/bin/sh
# The Python module as installed and as packaged: `cmake --install --component python` puts it
# into the Python site folder of the prefix, where it imports from any folder and loads the
# carried-data library of the programs installed beside it (its RUNPATH leads there, not into the
# build tree); the python3-quillora package that CPack makes of the same build holds the module's
# files, its maintainer scripts and the dependencies it needs.
# Usage: python-package-test.sh BUILD PYTHON VERSION SITE_DIR
set -eu
build="$1"
python="$2"
version="$3"
site="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# Installed into a prefix of its own with the programs, as /usr would hold them.
root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
DESTDIR="$root" cmake --install "$build" --prefix /usr --component python >/dev/null
package="$root/usr/$site/quillora"
for f in __init__.py pandas.py dask.py; do
    [ -f "$package/$f" ] || fail "$package/$f is not installed"
done
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && HOME="$work/home" PYTHONPATH="$root/usr/$site" "$python" -c '
import sys, quillora
assert quillora.__file__.startswith(sys.argv[1]), quillora.__file__
assert quillora.analyze_one("10 Ways to Win")["power_score"] >= 0
libs = {line.split()[-1] for line in open("/proc/self/maps") if "libquillora-data" in line}
assert libs and all(lib.startswith(sys.argv[2]) for lib in libs), libs
' "$package" "$root/") || fail "the installed module did not import from its prefix"
[ ! -e "$work/home" ] || fail "importing and scoring wrote into the home folder"

# The package of the module alone.
(cd "$work" && cpack -G DEB -D CPACK_COMPONENTS_ALL=python -D CPACK_PACKAGE_DIRECTORY="$work/deb" \
    --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack could not make python3-quillora"
deb=$(ls "$work"/deb/python3-quillora_*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = python3-quillora ] || fail "package name: $(field Package)"
[ "$(field Section)" = python ] || fail "section: $(field Section)"
depends=$(field Depends)
minor=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
for need in "quillora (= $version)" "python3 (>= $minor~)" "python3 (<< " "libc6" "libstdc++6"; do
    case "$depends" in *"$need"*) ;; *) fail "Depends lacks $need: $depends" ;; esac
done
case "$(field Suggests)" in *python3-pandas*python3-dask*python3-distributed*) ;; *) fail "Suggests: $(field Suggests)" ;; esac
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's,^\./,/,' | sort > "$work/files"
for f in /usr/$site/quillora/__init__.py /usr/$site/quillora/dask.py /usr/$site/quillora/pandas.py \
         /usr/share/doc/python3-quillora/copyright /usr/share/doc/python3-quillora/changelog.gz; do
    grep -qx "$f" "$work/files" || fail "python3-quillora lacks $f"
done
grep -q "^/usr/$site/quillora/_quillora\.cpython-.*\.so$" "$work/files" || fail "python3-quillora lacks the module"
if grep -v -e "^/usr/$site/" -e '^/usr/share/doc/python3-quillora/' -e '^/usr/share/lintian/overrides/python3-quillora$' \
        -e '/$' "$work/files" | grep .; then
    fail "python3-quillora holds files of other places"
fi
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm; do
    [ -x "$work/control/$script" ] || fail "python3-quillora has no $script"
    sh -n "$work/control/$script" || fail "$script does not parse"
done
echo "the module installs, imports from its prefix and is packaged as python3-quillora $version"
