#!/usr/bin/env bash
# Builds a Release with Debian's hardening flags and makes the Debian package,
# build/package/triangulate_<version>_<arch>.deb, whose path it prints last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${package_packages[@]}"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# Debian's build flags with all its hardening, as lintian checks it; the Release flags come after them
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIANGULATE_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build build/package -j "$jobs"
(cd build/package && cpack -G DEB >/dev/null)
package=$(ls -t "$PWD"/build/package/triangulate_*.deb | head -n 1)
echo "$package"
