#!/usr/bin/env bash
# The engine against HyperFormula on the generated connection standards of 100, 1 000 and 10 000
# equations: builds bench_engine, installs HyperFormula into this folder (bench only, never part
# of the product), runs both and prints the times side by side; fails when the outputs differ.
set -euo pipefail
cd "$(dirname "$0")/../../.."
peer=bench/peers/hyperformula
if [ ! -d "$peer/node_modules/hyperformula" ]; then
  (cd "$peer" && npm install --no-audit --no-fund --loglevel=error)
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -G Ninja "${launcher[@]}" -DWK_BENCH=ON -DWK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j2 --target bench_engine
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
dirs=()
for n in 100 1000 10000; do
  ./build-bench/bin/bench_engine --compare "$n" "$out/$n"
  dirs+=("$out/$n")
done
node "$peer/compare.js" "${dirs[@]}"
