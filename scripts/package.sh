#!/usr/bin/env bash
# Builds a Release with Debian's hardening flags and makes the Debian package,
# build/package/triangulate_<version>_<arch>.deb, whose path it prints last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${package_packages[@]}"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# One commit makes one package, byte for byte, whoever builds it where and when:
# every time stamp the build writes (the archives', the resources' files') is the
# commit's time, or the release date in CMakeLists.txt in a tree without git;
# files are made with the same modes whatever the umask; and neither the
# locale nor the time zone reaches the build.
umask 022
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$PWD" ]]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else
        release=$(sed -n 's/^set(TRIANGULATE_RELEASE_DATE \([0-9-]*\))$/\1/p' CMakeLists.txt)
        SOURCE_DATE_EPOCH=$(date -u -d "$release" +%s)
    fi
fi
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8 TZ=UTC
# The resources keep the time stamp they were made with, and are made again only
# when their files change: a build for another time stamp starts afresh.
stamp=build/package/source-date-epoch
if [[ $(cat "$stamp" 2>/dev/null) != "$SOURCE_DATE_EPOCH" ]]; then
    rm -rf build/package
fi
mkdir -p build/package
echo "$SOURCE_DATE_EPOCH" >"$stamp"

# Debian's build flags with all its hardening, as lintian checks it; the Release flags come after them
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIANGULATE_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build build/package -j "$jobs"
(cd build/package && cpack -G DEB >/dev/null)
package=$(ls -t "$PWD"/build/package/triangulate_*.deb | head -n 1)
echo "$package"
