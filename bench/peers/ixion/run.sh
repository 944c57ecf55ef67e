#!/usr/bin/env bash
# Builds and runs the grid-versus-libixion comparison (workloads (a) and (b)), installing
# libixion-dev when it is missing. Bench only: the product never links libixion. Release at
# -O2: GCC 12 at -O3 reports a false -Wrestrict in platform/win/files.cpp.
set -euo pipefail
cd "$(dirname "$0")/../../.."
if ! { dpkg-query -W -f="\${Status}" libixion-dev 2>/dev/null && dpkg-query -W -f="\${Status}" libboost-dev 2>/dev/null; } | grep -q "install ok installed.*install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq libixion-dev libboost-dev pkg-config >/dev/null
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -G Ninja "${launcher[@]}" -DWK_BENCH=ON -DWK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
cmake --build build-bench -j2 --target peer_ixion bench_grid
./build-bench/bin/peer_ixion "$@"
