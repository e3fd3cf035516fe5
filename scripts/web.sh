#!/usr/bin/env bash
# Builds Timask for the browser (WebAssembly) into build/web/ (TIMASK_WEB_OUT_DIR):
# index.html, timask.js, timask.wasm and timask.data (levels, pictures,
# sounds, fonts).
#
#   bash scripts/web.sh            install what is missing, build
#   bash scripts/web.sh --serve    the same, then serve build/web on port
#                                  8080 (PORT=...) of every address of this
#                                  machine (BIND=127.0.0.1: this machine only)
#
# Emscripten's own ports download from the internet, so every library the
# game links (SDL2, SDL2_ttf with FreeType and HarfBuzz, SDL2_image with
# libpng and zlib, SDL2_mixer, FriBidi, utf8proc, SQLite, mbedtls) is built
# here from its Debian source package. Sources and installed libraries are
# kept in a cache folder (TIMASK_WEB_CACHE, default build/web-cache); delete
# it to build them again. The pictures and sounds are drawn by the native
# asset generator, as in the desktop build. Two builds can run side by side with
# their own folders: TIMASK_WEB_BUILD (the game's build folder, default
# build/web-game), TIMASK_WEB_HOST (the generator's, default build/web-host)
# and TIMASK_WEB_OUT_DIR (default build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${TIMASK_WEB_CACHE:-$root/build/web-cache}
src=$cache/src
prefix=$cache/prefix
work=$cache/build
game=${TIMASK_WEB_BUILD:-build/web-game}
host=${TIMASK_WEB_HOST:-build/web-host}
out=${TIMASK_WEB_OUT_DIR:-build/web}
case "$out" in /*) ;; *) out=$root/$out ;; esac
jobs=${TIMASK_WEB_JOBS:-$(nproc)}
serve=0
for a in "$@"; do
  case "$a" in
    --serve) serve=1 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$a' (use --serve)" >&2; exit 2 ;;
  esac
done

# --- what the build needs ----------------------------------------------------
# The native packages build the asset generator; the web list the rest.
bash scripts/deps.sh web
mkdir -p "$src" "$prefix" "$work" "$out"

# Pictures and sounds: the native generator, in a small host build of its own.
echo "building: assets (native generator)"
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DTIMASK_BUILD_TESTS=OFF > "$host.log"
cmake --build "$host" -j"$jobs" --target timask_assets >> "$host.log" || {
  tail -n 40 "$host.log" >&2
  exit 1
}

# The browser's copies: the sounds as Ogg Vorbis (the desktop keeps WAV) and
# the home-screen icons, drawn from the game's own owl and coin.
web_assets=$host/web-assets
mkdir -p "$web_assets/sounds"
for wav in "$host"/assets/sounds/*.wav; do
  ogg=$web_assets/sounds/$(basename "$wav" .wav).ogg
  [ "$ogg" -nt "$wav" ] || oggenc -Q -q 2 -o "$ogg" "$wav"
done
cp "$host/assets/sounds/manifest.txt" "$web_assets/sounds/manifest.txt"
if [ ! "$web_assets/icons/icon-512.png" -nt "$host/tools/assetgen/timask-assetgen" ]; then
  "$host/tools/assetgen/timask-assetgen" --icons "$web_assets/icons"
fi
# Vazirmatn and the fallback fonts (what the Persian fonts lack) cut down to
# the scripts a player may see or type: Latin, Arabic and Persian,
# punctuation, currency, arrows and a few signs (DejaVu to a quarter of its
# size). Debian's own Python runs fontTools (another python3 on the PATH may
# not have it).
ranges=U+0020-007E,U+00A0-024F,U+02B0-02FF,U+0600-06FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF
ranges+=,U+2212,U+2713-2717,U+25A0-25FF,U+FB50-FDFF,U+FE70-FEFF,U+FFFD
mkdir -p "$web_assets/fonts"
for whole in /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold}.ttf assets/fonts/Vazirmatn-{Regular,Bold}.ttf; do
  cut=$web_assets/fonts/$(basename "$whole")
  if [ ! "$cut" -nt "$whole" ] || [ "$(cat "$cut.ranges" 2>/dev/null)" != "$ranges" ]; then
    /usr/bin/python3 -m fontTools.subset "$whole" --unicodes="$ranges" --layout-features='*' \
      --output-file="$cut.part" 2> "$cut.log" || { cat "$cut.log" >&2; exit 1; }
    mv "$cut.part" "$cut" && echo "$ranges" > "$cut.ranges"
  fi
done

# From here on everything is built for the browser.
# Debian's emcc runs on node, which does not look in Debian's module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Only our prefix's .pc files: the host's would bring -I/usr/include along.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_LIBDIR=$EM_PKG_CONFIG_PATH
export PKG_CONFIG_PATH=

# --- Debian sources ------------------------------------------------------------
packages=(zlib libpng1.6 freetype harfbuzz fribidi utf8proc sqlite3 mbedtls
  libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer)
srclist=/etc/apt/sources.list.d/timask-web-deb-src.sources
srclist_old=/etc/apt/sources.list.d/timask-web-deb-src.list
cleanup() { rm -f "$srclist" "$srclist_old"; }
trap cleanup EXIT

fetch_sources() {
  local need=()
  for p in "${packages[@]}"; do [ -e "$src/$p.ok" ] || need+=("$p"); done
  [ ${#need[@]} -eq 0 ] && return 0
  # The same archive the machine installs from, as source entries. Versions
  # come from the release's main suite (the security suite's sources are not
  # always all there).
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$srclist"
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$srclist_old"
  else
    echo "web.sh: no apt sources file to derive source entries from" >&2
    exit 1
  fi
  local release
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  apt-get update -qq
  for p in "${need[@]}"; do
    echo "source: $p"
    rm -rf "$src/$p" && mkdir -p "$src/$p"
    (cd "$src/$p" && apt-get source -qq "$p/$release" > apt-source.log 2>&1) || {
      cat "$src/$p/apt-source.log" >&2
      exit 1
    }
    touch "$src/$p.ok"
  done
  cleanup
  apt-get update -qq || true
}

# The unpacked tree of a source package.
srcdir() {
  local d
  d=$(find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$d" ] || { echo "web.sh: no unpacked source for $1" >&2; exit 1; }
  echo "$d"
}

# Runs a library's build once; a stamp in the prefix marks it done.
step() {
  local name=$1; shift
  [ -e "$prefix/.$name.ok" ] && return 0
  echo "building: $name"
  local log=$work/$name.log
  mkdir -p "$work"
  if ! ("$@") > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web.sh: building $name failed; the whole log is $log" >&2
    exit 1
  fi
  touch "$prefix/.$name.ok"
}

opt=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
cmake_lib() {  # name source-dir cmake-options...
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$work/$name" "${opt[@]}" "$@"
  cmake --build "$work/$name" -j"$jobs"
  cmake --install "$work/$name"
}

build_zlib() {
  local d; d=$(srcdir zlib)
  rm -rf "$work/zlib" && cp -a "$d" "$work/zlib"
  cd "$work/zlib"
  CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_sqlite() {
  local d; d=$(srcdir sqlite3)
  rm -rf "$work/sqlite3" && mkdir -p "$work/sqlite3"
  cd "$work/sqlite3"
  # The one-file source is made with the host's tools, then compiled to wasm.
  "$d/configure" --disable-tcl > /dev/null
  make sqlite3.c sqlite3.h
  emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$prefix/include" "$prefix/lib"
  cp sqlite3.h "$prefix/include/" && cp libsqlite3.a "$prefix/lib/"
}

# One C file, compiled as it is.
build_utf8proc() {
  local d; d=$(srcdir utf8proc)
  rm -rf "$work/utf8proc" && mkdir -p "$work/utf8proc"
  cd "$work/utf8proc"
  emcc -O2 -DUTF8PROC_STATIC -c "$d/utf8proc.c" -o utf8proc.o
  emar rcs libutf8proc.a utf8proc.o
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$d/utf8proc.h" "$prefix/include/" && cp libutf8proc.a "$prefix/lib/"
}

build_fribidi() {
  local d; d=$(srcdir fribidi)
  rm -rf "$work/fribidi" && cp -a "$d" "$work/fribidi"
  cd "$work/fribidi"
  [ -x configure ] || NOCONFIGURE=1 ./autogen.sh
  CFLAGS=-O2 emconfigure ./configure --host=wasm32 --prefix="$prefix" --disable-shared --enable-static \
    --disable-docs
  emmake make -j"$jobs" -C gen.tab
  emmake make -j"$jobs" -C lib
  emmake make -C lib install
  emmake make install-pkgconfigDATA
}

build_mbedtls() {
  cmake_lib mbedtls "$(srcdir mbedtls)" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
    -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DMBEDTLS_FATAL_WARNINGS=OFF
}

build_all_libraries() {
  step zlib build_zlib
  step libpng cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DSKIP_INSTALL_PROGRAMS=ON
  # FreeType on our zlib: its own copy of zlib would clash with it at link time.
  step freetype cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
  # Threads found here would put -pthread into harfbuzz.pc and turn threads
  # on in everything linked after it.
  step harfbuzz cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  step fribidi build_fribidi
  step utf8proc build_utf8proc
  step sqlite build_sqlite
  step mbedtls build_mbedtls
  step sdl2 cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  local sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
  step sdl2_ttf cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  step sdl2_image cmake_lib sdl2_image "$(srcdir libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  # The browser's sounds are Ogg Vorbis (a tenth of the WAV files' size),
  # read by the decoder inside SDL_mixer's own source: no other library.
  step sdl2_mixer_ogg cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=ON \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF
  # The game's JSON library is header-only: the host's headers serve.
  if [ ! -e "$prefix/include/nlohmann/json.hpp" ]; then
    mkdir -p "$prefix/include" && cp -a /usr/include/nlohmann "$prefix/include/"
  fi
}

fetch_sources
build_all_libraries

# --- the game ------------------------------------------------------------------
echo "building: game (wasm)"
emcmake cmake -S . -B "$game" -DCMAKE_BUILD_TYPE=Release -DTIMASK_BUILD_TESTS=OFF \
  -DTIMASK_WEB_PREFIX="$prefix" -DTIMASK_WEB_ASSETS="$(cd "$host" && pwd)/assets" \
  -DTIMASK_WEB_BROWSER_ASSETS="$(cd "$web_assets" && pwd)" \
  -DTIMASK_WEB_OUT="$out" > "$game.log"
cmake --build "$game" -j"$jobs" --target timask_web >> "$game.log" 2>&1 || {
  tail -n 60 "$game.log" >&2
  exit 1
}
# Each file also precompressed: a phone link carries a third of the bytes.
for f in "$out"/*.html "$out"/*.js "$out"/*.json "$out"/*.wasm "$out"/*.data; do
  [ -f "$f" ] || continue
  gzip -9 -n -k -f "$f" && touch -r "$f" "$f.gz"
  brotli -q 11 -k -f "$f" && touch -r "$f" "$f.br"
done
ls -l "$out"

if [ "$serve" = 1 ]; then
  # All of this machine's addresses by default, so that a phone on the same
  # network reaches it; BIND=127.0.0.1 keeps it to this machine.
  port=${PORT:-8080}
  bind=${BIND:-0.0.0.0}
  echo "(from a phone: this machine's network address, port $port)"
  exec python3 app/timask/web/serve.py "$out" --port "$port" --bind "$bind"
fi
