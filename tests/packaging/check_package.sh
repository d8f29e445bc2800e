#!/usr/bin/env bash
# Installs the built programs into a temporary prefix and packs them as a .deb, then checks
# both the way a desktop and Debian would: desktop-file-validate, appstreamcli, lintian and
# the package's file list. usage: check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3

for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing, so cpack cannot build a Debian package here"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. cmake --install into a prefix of our own.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
for f in bin/zubrel bin/zubrel-server share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/man/man6/zubrel.6.gz share/man/man1/zubrel-server.1.gz \
    share/doc/zubrel/copyright share/doc/zubrel/changelog.gz share/zubrel/fonts/fonts.conf \
    share/zubrel/fonts/DejaVuSans.ttf share/zubrel/fonts/DejaVuSans-Bold.ttf; do
  [ -e "$prefix/$f" ] || fail "cmake --install did not put $f"
done
for size in 16 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -e "$png" ] || fail "no ${size}px icon"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a ${size}x${size} PNG: $(file "$png")"
done
[ "$("$prefix/bin/zubrel" --version)" = "zubrel $version" ] || fail "zubrel --version"
[ "$("$prefix/bin/zubrel-server" --version)" = "zubrel-server $version" ] || fail "zubrel-server --version"
# The installed game draws its text in the fonts it ships, on a system without any.
rc=0
"$(dirname "$0")/../app/shipped_fonts.sh" "$prefix/bin/zubrel" "$work/fonts" || rc=$?
[ "$rc" = 0 ] || [ "$rc" = 77 ] || fail "the installed game and its fonts"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The tree as a software centre reads it: the metainfo's desktop entry and icons found.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
# The man pages must render without a warning.
for page in man6/zubrel.6.gz man1/zubrel-server.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# 2. cpack -G DEB, with the package and its staging tree kept in the temporary folder.
cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/pkg/zubrel_"$version"_*.deb) || fail "cpack made no zubrel_${version}_*.deb"
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/zubrel ./usr/bin/zubrel-server ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/man/man6/zubrel.6.gz \
    ./usr/share/man/man1/zubrel-server.1.gz ./usr/share/doc/zubrel/copyright \
    ./usr/share/zubrel/fonts/fonts.conf ./usr/share/zubrel/fonts/DejaVuSans.ttf; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2 libcairo2 libcurl4 libsecret-1-0 libsodium23 libsqlite3-0 libssl3; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "Depends: $depends"

# 3. lintian: no error. Warnings are printed for the reader.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "package $(basename "$deb") checked"
