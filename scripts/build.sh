#!/usr/bin/env bash
# Builds the program in build/release, installing what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${run_packages[@]}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIANGULATE_TESTS=OFF
cmake --build build/release --target triangulate
