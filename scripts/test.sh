#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors (into build-test/, or $LUMENVERA_BUILD_DIR), and runs
# every test.
# The tests that read real modules take the program folder $LUMENVERA_TEST_DATA; when
# it is not set, ../shared/data/program beside the clone, and where that is absent a
# program folder imported here from the installed SWORD modules.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --modules
export LUMENVERA_BUILD_DIR=${LUMENVERA_BUILD_DIR:-$root/build-test}
build=$LUMENVERA_BUILD_DIR
"$root/scripts/build.sh" -DLUMENVERA_SANITIZE=ON -DLUMENVERA_WERROR=ON

if [[ -z "${LUMENVERA_TEST_DATA:-}" ]]; then
  shared="$root/../shared/data/program"
  if [[ -d "$shared" ]]; then
    LUMENVERA_TEST_DATA=$(cd "$shared" && pwd)
  else
    LUMENVERA_TEST_DATA="$build/test-data/program"
    importer="$build/tools/import/lumenvera-import"
    # imported again when the importer has changed since
    if [[ ! "$LUMENVERA_TEST_DATA/.complete" -nt "$importer" ]]; then
      echo "Importing the test modules from the installed SWORD modules into $LUMENVERA_TEST_DATA"
      mkdir -p "$build/test-data"
      "$importer" --program-path "$LUMENVERA_TEST_DATA" \
        KJV WEB MHCC Nave StrongsHebrew StrongsGreek >"$build/test-data/import.log" ||
        { cat "$build/test-data/import.log"; exit 1; }
      touch "$LUMENVERA_TEST_DATA/.complete"
    fi
  fi
fi
export LUMENVERA_TEST_DATA
echo "Real modules for the tests: $LUMENVERA_TEST_DATA"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
