#!/usr/bin/env bash
# Builds the Debian package of Lumenvera: a Release build of the programs alone (no
# tests, no benchmarks) into build-package/ (or $LUMENVERA_BUILD_DIR), then CPack.
# Prints the path of the .deb; install it with  sudo apt install ./build-package/lumenvera_*.deb
#   scripts/package.sh [extra CMake options]
# $LUMENVERA_JOBS sets the number of parallel compilations (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMENVERA_BUILD_DIR:-$root/build-package}
"$root/scripts/install-deps.sh" --package

launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# the programs resolve their libraries at start and keep the table read-only (Debian's
# hardening; a link option only, so the compiled objects stay those of scripts/run.sh)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DLUMENVERA_BUILD_TESTS=OFF -DLUMENVERA_BUILD_BENCH=OFF "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "${LUMENVERA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

rm -f "$build"/lumenvera_*.deb
# (dpkg-shlibdeps, run by CPack, reports on stderr what it did)
(cd "$build" && cpack -G DEB >/dev/null 2>"$build/cpack.log") || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/lumenvera_*.deb)
echo "$deb"
