#!/usr/bin/env bash
# Installs what is missing, builds the program, fills the program folder with modules on
# the first run (imported from the installed SWORD modules), and starts Lumenvera.
#   scripts/run.sh [extra arguments for lumenvera, e.g. +SAT]
# The program folder is $LUMENVERA_PROGRAM_PATH, by default ~/.local/share/lumenvera.
# Only the window and the importer are built, in Release, into build-release/ (or
# $LUMENVERA_BUILD_DIR); when no source has changed since the last run, the set-up and
# the build are skipped and the window starts at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMENVERA_BUILD_DIR:-$root/build-release}
app="$build/app/lumenvera"
importer="$build/tools/import/lumenvera-import"
stamp="$build/.run-stamp"

# anything of the source tree (build folders and git's own aside) newer than the last
# good build, or a program missing, means building again
changed() {
  [[ -e "$stamp" && -x "$app" && -x "$importer" ]] || return 0
  [[ -n "$(find "$root" \( -name '.git' -o -path "$root/build*" \) -prune -o -newer "$stamp" -print -quit)" ]]
}
if changed; then
  "$root/scripts/install-deps.sh" --modules
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    # rebuilds (and other checkouts of the tree) reuse what was compiled before
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  touch "$stamp.new" 2>/dev/null || { mkdir -p "$build" && touch "$stamp.new"; }
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUMENVERA_BUILD_TESTS=OFF -DLUMENVERA_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build" -j "${LUMENVERA_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target lumenvera lumenvera-import
  # the time the build started: a source saved during the build is built next time
  mv "$stamp.new" "$stamp"
fi

program=${LUMENVERA_PROGRAM_PATH:-${XDG_DATA_HOME:-$HOME/.local/share}/lumenvera}
mkdir -p "$program"
# the installed SWORD modules are imported on the first run and again whenever the set
# of installed ones changes (a re-import keeps folder names and a hotlist.txt you edited)
installed=$(ls /usr/share/sword/mods.d/ 2>/dev/null | sort | tr '\n' ' ')
if [[ ! -e "$program/.imported" || "$(cat "$program/.imported")" != "$installed" ]]; then
  echo "Importing the installed SWORD modules into $program"
  "$importer" --program-path "$program" || echo "(some modules were not imported; see above)"
  printf '%s' "$installed" >"$program/.imported"
fi
# the interface languages and the help pages that ship with the program: copied when
# the folder lacks them or holds an older copy (a file of the same name in other
# letter case is the same file)
for lng in "$root"/resources/program/*.lng; do
  there=$(find "$program" -maxdepth 1 -iname "$(basename "$lng")" -print -quit)
  cp -u "$lng" "${there:-$program/}"
done
mkdir -p "$program/help"
cp -u "$root"/resources/program/help/* "$program/help/"

export LUMENVERA_PROGRAM_PATH="$program"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: starting Lumenvera on a virtual screen (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$app" --program-path "$program" "$@"
fi
exec "$app" --program-path "$program" "$@"
