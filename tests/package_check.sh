#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack into a scratch
# folder and checks it as a school's machine would get it: its control data,
# every file's owner and mode, lintian (when installed: an error fails), the
# binaries stripped and without RPATH. Then it unpacks the package into a
# scratch root (dpkg-deb -x, no root rights, nothing installed on this
# machine) and runs the unpacked programs from there: the render tool reads
# the shipped German language file, and the window, started under Xvfb in a
# German locale, finds the German language file and help in the unpacked
# share/orvanta beside its bin/ and nowhere else.
#
#   package_check.sh BUILD_DIR SOURCE_DIR VERSION [CPACK]
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR VERSION [CPACK]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
version=$3
cpack=${4:-cpack}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-package.XXXXXX")
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok:   $*"; }

# --- The package ------------------------------------------------------------
arch=$(dpkg --print-architecture)
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$work/out/orvanta_${version}_${arch}.deb"
[ -f "$deb" ] || { cat "$work/cpack.log"; ls "$work/out"; fail "no $(basename "$deb")"; }
ok "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvanta ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), dpkg's is $arch"
case "$(field Section)" in education|science) ;; *) fail "Section: $(field Section)" ;; esac
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
field Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 \
    fonts-dejavu-core fonts-dejavu-extra; do
    grep -qxF "$need" <<<"$names" || fail "Depends lacks $need: $depends"
done
ok "control: orvanta $version $arch, Depends: $depends"

# Every entry root's, folders 0755, programs 0755, everything else 0644.
dpkg-deb -c "$deb" >"$work/contents"
awk '
    $2 != "root/root" { print "owner " $2 ": " $0; bad = 1 }
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "folder mode: " $0; bad = 1 }
    $1 ~ /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "program mode: " $0; bad = 1 }
    $1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "file mode: " $0; bad = 1 }
    $1 !~ /^[-d]/ { print "neither file nor folder: " $0; bad = 1 }
    END { exit bad }' "$work/contents" || fail "owners or modes are wrong"
ok "$(wc -l <"$work/contents") entries, all root/root, 0755 and 0644"

expected=(
    usr/bin/orvanta usr/bin/orvanta-render
    usr/share/applications/org.orvanta.Orvanta.desktop
    usr/share/metainfo/org.orvanta.Orvanta.metainfo.xml
    usr/share/icons/hicolor/16x16/apps/org.orvanta.Orvanta.png
    usr/share/icons/hicolor/32x32/apps/org.orvanta.Orvanta.png
    usr/share/icons/hicolor/48x48/apps/org.orvanta.Orvanta.png
    usr/share/icons/hicolor/scalable/apps/org.orvanta.Orvanta.svg
    usr/share/man/man1/orvanta.1.gz usr/share/man/man1/orvanta-render.1.gz
    usr/share/doc/orvanta/copyright usr/share/doc/orvanta/changelog.gz)
shopt -s nullglob
for f in "$src"/resources/lang/*.lng "$src"/resources/lang/*.bmp "$src"/resources/help/*.hlp; do
    expected+=("usr/share/orvanta/$(basename "$f")")
done
awk '{ print $6 }' "$work/contents" >"$work/paths"
for path in "${expected[@]}"; do
    grep -qxF "./$path" "$work/paths" || fail "the package lacks /$path"
done
ok "all ${#expected[@]} expected files are in the package"

if command -v lintian >/dev/null; then
    # Errors fail; warnings and the rest are shown.
    if lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1; then
        ok "lintian: no error"
    else
        cat "$work/lintian.log"
        fail "lintian reports errors"
    fi
    sed 's/^/      /' "$work/lintian.log"
else
    echo "skip: lintian is not installed (Debian package lintian)"
fi

# --- Unpacked into a scratch root --------------------------------------------
root="$work/root"
dpkg-deb -x "$deb" "$root"
for program in orvanta orvanta-render; do
    bin="$root/usr/bin/$program"
    if readelf -d "$bin" | grep -qE '\((RPATH|RUNPATH)\)'; then fail "$program has an RPATH"; fi
    if readelf -S "$bin" | grep -qE '\.debug_|\.symtab'; then fail "$program is not stripped"; fi
    [ "$("$bin" --version)" = "$program $version" ] || fail "$program --version: $("$bin" --version)"
done
ok "both programs stripped, without RPATH, version $version"
top=$(gzip -dc "$root/usr/share/doc/orvanta/changelog.gz" | head -n1)
[[ "$top" == "orvanta ($version) "* ]] || fail "the changelog's newest entry is not $version: $top"
ok "changelog: $top"

# Nothing to find in the working folder: the data must come from the package.
mkdir "$work/empty"
cd "$work/empty"

# The render tool reads the shipped German file from the unpacked tree.
"$root/usr/bin/orvanta-render" --lang-file "$root/usr/share/orvanta/ovdeutsch.lng" --topic 5 \
    --out "$work/de.png" >"$work/render.out" 2>&1 || { cat "$work/render.out"; fail "orvanta-render with ovdeutsch.lng"; }
grep -q "Eigenzeit" "$work/render.out" || { cat "$work/render.out"; fail "orvanta-render shows no German caption"; }
[ -s "$work/de.png" ] || fail "orvanta-render wrote no picture"
ok "orvanta-render: $(grep -m1 Eigenzeit "$work/render.out" | cut -f3)"

# The window in a German locale: the German language file and help must come
# from the unpacked share/orvanta (help in English, or a message that the
# help is missing, means it was not found there).
source "$here/xvfb_display.sh"
start_display
export XDG_CONFIG_HOME="$work/config"
LC_ALL= LC_MESSAGES= LANGUAGE= LANG=de_DE.UTF-8 "$root/usr/bin/orvanta" >"$work/window.log" 2>&1 &
pids+=($!)
program=$!
wid=""
for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || { cat "$work/window.log"; fail "the unpacked program ended"; }
    wid=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { cat "$work/window.log"; fail "the unpacked program showed no window"; }
ok "the unpacked program shows its window '$(xdotool getwindowname "$wid")'"

help=""
for _ in $(seq 10); do
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
    xdotool key --window "$wid" F1
    for _ in $(seq 30); do
        help=$(xdotool search --onlyvisible --name '^Orvanta .+' 2>/dev/null | head -n1 || true)
        [ -n "$help" ] && break 2
        sleep 0.1
    done
done
[ -n "$help" ] || { cat "$work/window.log"; fail "F1 opened no help window"; }
title=$(xdotool getwindowname "$help")
[ "$title" = "Orvanta – Hilfe" ] || fail "the help window is '$title', not the German help"
kill -0 "$program" || fail "the unpacked program died"
ok "F1 shows '$title' from the unpacked share/orvanta"
echo "package check passed"
