#!/usr/bin/env bash
# Makes the program folder of real modules that the tests and benchmarks read:
# BUILD_DIR/test-data/program, imported by BUILD_DIR's lumenvera-import from the SWORD
# modules that scripts/install-deps.sh --modules installs. Imported again when the
# importer or the installed modules have changed since. Prints the folder.
#   scripts/import-test-data.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
importer="$build/tools/import/lumenvera-import"
program="$build/test-data/program"
# every role a test needs: a Bible with Strong's numbers (KJV), one without (WEB), a
# Spanish one with accented letters (RV1909), three commentaries (their notes also give the
# cross-references in TSK/), a dictionary and both Strong's lexicons
modules=(engKJV2006eb engWEB2015eb spaRV1909eb MHCC Scofield TDavid Nave StrongsHebrew StrongsGreek)

[[ -x "$importer" ]] || { echo "no importer at $importer (build it first)" >&2; exit 1; }
stamp="$program/.complete"
sources=$(cd /usr/share/sword/mods.d 2>/dev/null && ls -l --time-style=+%s -- * 2>/dev/null | md5sum | cut -c1-32)
if [[ -e "$stamp" && "$stamp" -nt "$importer" && "$(cat "$stamp")" == "$sources" ]]; then
  echo "$program"
  exit 0
fi
echo "Importing the test modules from the installed SWORD modules into $program" >&2
rm -rf "$program"
mkdir -p "$program"
log="$build/test-data/import.log"
if ! "$importer" --program-path "$program" "${modules[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
printf '%s' "$sources" >"$stamp"
echo "$program"
