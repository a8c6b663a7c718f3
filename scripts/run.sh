#!/usr/bin/env bash
# Installs what is missing, builds, fills the program folder with modules on the
# first run (imported from the installed SWORD modules), and starts Lumenvera.
#   scripts/run.sh [extra arguments for lumenvera, e.g. +SAT]
# The program folder is $LUMENVERA_PROGRAM_PATH, by default ~/.local/share/lumenvera.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --modules
"$root/scripts/build.sh"
build=${LUMENVERA_BUILD_DIR:-$root/build}

program=${LUMENVERA_PROGRAM_PATH:-${XDG_DATA_HOME:-$HOME/.local/share}/lumenvera}
mkdir -p "$program"
# the installed SWORD modules are imported on the first run and again whenever the set
# of installed ones changes (a re-import keeps folder names and a hotlist.txt you edited)
installed=$(ls /usr/share/sword/mods.d/ 2>/dev/null | sort | tr '\n' ' ')
if [[ ! -e "$program/.imported" || "$(cat "$program/.imported")" != "$installed" ]]; then
  echo "Importing the installed SWORD modules into $program"
  "$build/tools/import/lumenvera-import" --program-path "$program" || echo "(some modules were not imported; see above)"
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
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$build/app/lumenvera" --program-path "$program" "$@"
fi
exec "$build/app/lumenvera" --program-path "$program" "$@"
