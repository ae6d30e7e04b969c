#!/usr/bin/env bash
# Installs the build into a temporary prefix and makes its Debian package; checks the desktop
# entry, the AppStream file and the manual page with Debian's own validators, and the package's
# name, dependencies and contents with dpkg-deb. Usage: checkPackage.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
scratch="$(mktemp -d /tmp/heliovista-package-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/heliovista share/heliovista/data.dat share/applications/heliovista.desktop \
    share/icons/hicolor/48x48/apps/heliovista.png share/icons/hicolor/128x128/apps/heliovista.png \
    share/icons/hicolor/256x256/apps/heliovista.png share/metainfo/heliovista.metainfo.xml \
    share/man/man1/heliovista.1 share/doc/heliovista/copyright; do
    [ -s "$scratch/prefix/$file" ] || fail "the install tree lacks $file"
done
grep -q "GNU GENERAL PUBLIC LICENSE" "$scratch/prefix/share/doc/heliovista/copyright" ||
    fail "the copyright file holds no GPL text"

# The validators print hints and warnings without failing: any output counts as a fault.
out="$(desktop-file-validate "$scratch/prefix/share/applications/heliovista.desktop" 2>&1)" ||
    fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$scratch/prefix/share/metainfo/heliovista.metainfo.xml" ||
    fail "appstreamcli refused the metainfo file"
out="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$scratch/prefix/share/man/man1/heliovista.1" 2>&1)"
[ -z "$out" ] || fail "groff warns about the manual page: $out"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null ||
    fail "cpack could not make the package"
deb="$scratch/package/heliovista_${version}_amd64.deb"
[ -f "$deb" ] || { fail "no $deb"; ls "$scratch/package"; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for library in libirrlicht1.8 libnova libjpeg62-turbo libx11-6 libgl1 zlib1g libc6 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
done
# The data archive is built from these packages; the installed program needs none of them.
for package in stellarium-data fonts-dejavu-core; do
    if grep -q "$package" <<<"$depends"; then fail "Depends names $package"; fi
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in ./usr/bin/heliovista ./usr/share/heliovista/data.dat \
    ./usr/share/applications/heliovista.desktop ./usr/share/metainfo/heliovista.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/heliovista.png ./usr/share/man/man1/heliovista.1 \
    ./usr/share/doc/heliovista/copyright; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
if grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$'; then
    fail "the package installs outside /usr: $(grep -v '^\./usr/' <<<"$contents")"
fi

# The packaged program, unpacked anywhere, runs and names its version.
dpkg-deb -x "$deb" "$scratch/root"
out="$("$scratch/root/usr/bin/heliovista" --version)"
[ "$out" = "heliovista $version" ] || fail "the packaged program says \"$out\""
file "$scratch/root/usr/bin/heliovista" | grep -q ", stripped" ||
    fail "the packaged program is not stripped"

[ "$failures" -eq 0 ] && echo "package checks passed"
exit "$failures"
