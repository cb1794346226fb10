#!/usr/bin/env bash
# Installs Orvanta into a temporary prefix and checks the tree: both
# programs and their man pages, the language files, flags and help files, the
# desktop entry, the AppStream metainfo, the icons, the copyright file and the
# changelog. Runs desktop-file-validate and appstreamcli when they are
# installed. Exits non-zero on any failure.
#
#   install_check.sh SOURCE_DIR             configure and build in a temporary
#                                           folder, then install from there
#   install_check.sh SOURCE_DIR BUILD_DIR   install an existing build
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 SOURCE_DIR [BUILD_DIR]" >&2
    exit 2
fi
src=$(cd "$1" && pwd) || exit 2
app_id=org.orvanta.Orvanta

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-install.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

if [ $# -eq 2 ]; then
    build=$(cd "$2" && pwd) || exit 2
else
    build="$work/build"
    echo "== configuring in $build"
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAIL: configure"; exit 1; }
    echo "== building"
    cmake --build "$build" -j2 --target orvanta orvanta-render >"$work/build.log" 2>&1 \
        || { tail -50 "$work/build.log"; echo "FAIL: build"; exit 1; }
fi

echo "== installing into $prefix"
# A fixed DESTDIR-free prefix: the tree below is what a package would hold.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }

need_file() { # path relative to the prefix
    if [ -f "$prefix/$1" ] && [ -s "$prefix/$1" ]; then ok "$1"; else fail "$1 is missing or empty"; fi
}
need_exec() {
    if [ -f "$prefix/$1" ] && [ -x "$prefix/$1" ]; then ok "$1"; else fail "$1 is missing or not executable"; fi
}

need_exec bin/orvanta
need_exec bin/orvanta-render

# Every shipped language file, flag and help file, under its own name.
shopt -s nullglob
for kind in lang/lng lang/bmp help/hlp; do
    folder=${kind%/*} ext=${kind#*/}
    files=("$src/resources/$folder"/*."$ext")
    if [ ${#files[@]} -eq 0 ]; then
        fail "no resources/$folder/*.$ext in the source tree"
    fi
    for f in "${files[@]}"; do
        name=$(basename "$f")
        if cmp -s "$f" "$prefix/share/orvanta/$name"; then
            ok "share/orvanta/$name"
        else
            fail "share/orvanta/$name is missing or differs from the source"
        fi
    done
done

desktop="share/applications/$app_id.desktop"
metainfo="share/metainfo/$app_id.metainfo.xml"
need_file "$desktop"
need_file "$metainfo"
for size in 16 32 48; do
    icon="share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    need_file "$icon"
    if [ -f "$prefix/$icon" ] && command -v file >/dev/null; then
        type=$(file -b "$prefix/$icon")
        if [[ $type == "PNG image data, $size x $size"* ]]; then
            ok "$icon is $size x $size"
        else
            fail "$icon is not a $size x $size PNG: $type"
        fi
    fi
done
need_file "share/icons/hicolor/scalable/apps/$app_id.svg"
# A man page for each program, and the copyright and changelog a package carries.
for page in orvanta orvanta-render; do
    need_file "share/man/man1/$page.1.gz"
    if [ -f "$prefix/share/man/man1/$page.1.gz" ]; then
        gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1 " \
            && ok "$page.1 is a section 1 man page" || fail "$page.1.gz is not a section 1 man page"
    fi
done
need_file share/doc/orvanta/copyright
need_file share/doc/orvanta/changelog.gz

# The desktop entry starts the installed program and names the installed icon;
# the metainfo launches that desktop entry.
if [ -f "$prefix/$desktop" ]; then
    exec_line=$(grep -m1 -E '^Exec=' "$prefix/$desktop" | cut -d= -f2- | awk '{print $1}' || true)
    if [ -n "$exec_line" ] && [ -x "$prefix/bin/$exec_line" ]; then
        ok "Exec=$exec_line is installed"
    else
        fail "Exec=$exec_line is not an installed program"
    fi
    icon_name=$(grep -m1 -E '^Icon=' "$prefix/$desktop" | cut -d= -f2- || true)
    [ "$icon_name" = "$app_id" ] && ok "Icon=$icon_name" || fail "Icon=$icon_name, expected $app_id"
fi
if [ -f "$prefix/$metainfo" ]; then
    grep -q "<id>$app_id</id>" "$prefix/$metainfo" && ok "metainfo id" || fail "metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/$metainfo" \
        && ok "metainfo launchable" || fail "metainfo does not launch $app_id.desktop"
fi

# No file of the tree may carry a path of the machine it was built on.
if grep -rlF -e "$src" -e "$build" "$prefix/share" >/dev/null 2>&1; then
    fail "installed data mentions the source or build folder: $(grep -rlF -e "$src" -e "$build" "$prefix/share")"
fi

if command -v desktop-file-validate >/dev/null; then
    if desktop-file-validate "$prefix/$desktop"; then ok "desktop-file-validate"; else fail "desktop-file-validate"; fi
else
    echo "skip: desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
    if appstreamcli validate --no-net "$prefix/$metainfo"; then ok "appstreamcli validate"; else fail "appstreamcli validate"; fi
    if appstreamcli validate-tree --no-net "$prefix"; then ok "appstreamcli validate-tree"; else fail "appstreamcli validate-tree"; fi
else
    echo "skip: appstreamcli is not installed (Debian package appstream)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all install checks passed"
