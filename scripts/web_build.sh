#!/usr/bin/env bash
# Builds the web edition into BUILD-web/: the core as WebAssembly (Emscripten,
# objects in BUILD-web/obj), the page, the pictures Qt draws, the help files
# and the shipped language files with their flags. The desktop build BUILD
# must exist: its glyph table and its picture tool are used.
#
# usage: scripts/web_build.sh [BUILD [SITE]]   (SITE defaults to BUILD-web)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-build}
case "$base" in /*) ;; *) base="$here/$base" ;; esac
site=${2:-${base%/}-web}
case "$site" in /*) ;; *) site="$here/$site" ;; esac
jobs=${JOBS:-$(nproc)}

# Node.js from another source than Debian's does not look in Debian's module
# folder, where Emscripten's JavaScript optimiser finds its parser.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake --build "$base" -j"$jobs" --target orvanta-web-assets >/dev/null
emcmake cmake -S "$here/web" -B "$site/obj" -DORVANTA_NATIVE_BUILD="$base" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$site/obj" -j"$jobs"

cp "$site/obj/orvanta.js" "$site/obj/orvanta.wasm" "$site/obj/generated/words.js" "$site/"
for f in "$here"/web/*.html "$here"/web/*.css "$here"/web/*.js "$here"/web/*.webmanifest; do
  [ -e "$f" ] && cp "$f" "$site/"
done
"$base/orvanta-web-assets" "$site/assets"
mkdir -p "$site/help" "$site/lang"
cp "$here"/resources/help/*.hlp "$site/help/"
cp "$here"/resources/lang/*.lng "$here"/resources/lang/*.bmp "$site/lang/"
# The file:// message in six languages, then the offline copy's list and
# version over everything above.
python3 "$here/tools/web_site.py" message "$here/resources/words/words.txt" "$site/index.html"
python3 "$here/tools/web_site.py" stamp "$site" "$here/web/sw.js"
echo "web edition: $site/index.html"
