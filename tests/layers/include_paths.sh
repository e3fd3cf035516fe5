#!/usr/bin/env bash
# include_paths.sh COMPILER SOURCE_DIR SAVE_INCLUDES DATA_INCLUDES
# Compiles one-line files with the include paths game/save and game/data are
# built with (colon-separated): what they may see must compile, what lies
# above them must be "not found" by the compiler.
set -u
cxx=$1 src=$2
declare -A paths=([save]=$3 [data]=$4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# layer  header  expected (sees | refused)
cases="
save game/save/Progress.h sees
save game/core/LevelCore.h sees
save game/data/LevelFile.h sees
save engine/store/Prefs.h sees
save game/board/BoardHost.h refused
save game/play/ContorllerLevel.h refused
save game/scene/GameScene.h refused
save engine/backend/sdl/SdlBackend.h refused
data game/data/LevelFile.h sees
data game/core/LevelCore.h refused
data game/save/Progress.h refused
data game/crossword/CrosswordAsset.h refused
"
while read -r layer header expected; do
  [ -n "$layer" ] || continue
  if [ ! -f "$src/$header" ]; then
    echo "FAIL $header is not in the source tree: the case is out of date"
    failed=1
    continue
  fi
  flags=()
  IFS=: read -ra dirs <<< "${paths[$layer]}"
  for d in "${dirs[@]}"; do [ -n "$d" ] && flags+=("-I$d"); done
  printf '#include "%s"\n' "$header" > "$work/probe.cpp"
  if out=$("$cxx" -std=c++20 -fsyntax-only "${flags[@]}" "$work/probe.cpp" 2>&1); then
    got=sees
  elif grep -q "$header: No such file or directory\|'$header' file not found" <<< "$out"; then
    got=refused
  else
    got="a compile error other than not found: $(head -3 <<< "$out")"
  fi
  if [ "$got" = "$expected" ]; then
    echo "ok   game/$layer $expected $header"
  else
    echo "FAIL game/$layer should be $expected $header, but $got"
    failed=1
  fi
done <<< "$cases"
exit $failed
