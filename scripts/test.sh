#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors (into build-test/, or $LUMENVERA_BUILD_DIR), and runs
# every test.
# The tests that read real modules take the program folder $LUMENVERA_TEST_DATA; when it
# is not set, the one imported here from the installed SWORD modules (the same on every
# machine, CI included: scripts/import-test-data.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --modules
"$root/scripts/check-format.sh"
export LUMENVERA_BUILD_DIR=${LUMENVERA_BUILD_DIR:-$root/build-test}
build=$LUMENVERA_BUILD_DIR
"$root/scripts/build.sh" -DLUMENVERA_SANITIZE=ON -DLUMENVERA_WERROR=ON

if [[ -z "${LUMENVERA_TEST_DATA:-}" ]]; then
  LUMENVERA_TEST_DATA=$("$root/scripts/import-test-data.sh" "$build")
fi
export LUMENVERA_TEST_DATA
echo "Real modules for the tests: $LUMENVERA_TEST_DATA"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
