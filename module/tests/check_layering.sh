#!/usr/bin/env bash
# The module's layering holds: with the include roots the build gives a layer, a header of the
# layer itself compiles, and a header of any layer above it is not found. Arguments: compiler, the folder of the include roots, then the layers bottom to top.
set -u
cxx=$1
roots=$2
shift 2
layers=("$@")
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

first_header() { ls "$src/$1"/*.h 2>/dev/null | head -n 1 | xargs -r basename; }

compiles() {  # layer, folder of the header
  local header
  header=$(first_header "$2")
  [ -n "$header" ] || return 2
  printf '#include "%s/%s"\n' "$2" "$header" > "$tmp/probe.cpp"
  "$cxx" -std=c++20 -fsyntax-only -I"$roots/platform" -I"$roots/$1" "$tmp/probe.cpp" 2> "$tmp/err"
}

for ((i = 0; i < ${#layers[@]}; i++)); do
  layer=${layers[$i]}
  # The layer's own headers compile with its roots (the probe itself works).
  if [ -n "$(first_header "$layer")" ] && ! compiles "$layer" "$layer"; then
    echo "FAIL: $layer cannot include its own $layer/$(first_header "$layer"):"; head -n 5 "$tmp/err"
    failures=$((failures + 1))
  fi
  # A header of any layer above it is not found.
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    other=${layers[$j]}
    [ -n "$(first_header "$other")" ] || continue
    if compiles "$layer" "$other"; then
      echo "FAIL: $layer can include $other/$(first_header "$other"), a layer above it"
      failures=$((failures + 1))
    elif ! grep -q "No such file" "$tmp/err"; then
      echo "FAIL: $layer including $other failed for another reason:"; head -n 5 "$tmp/err"
      failures=$((failures + 1))
    fi
  done
done
echo "layers checked: ${layers[*]}"
[ "$failures" -eq 0 ]
