#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into $LUMENVERA_BUILD_DIR (default build-fuzz/) and runs
# each for SECONDS (default 60), one after the other, seeded from tests/fixtures, the
# seeds of fuzz/seeds and, when $LUMENVERA_TEST_DATA names a program folder of real
# modules, the beginnings of its files. The corpus each target grows stays in
# <build>/corpus/<target>; a crash is kept as <build>/findings/<target>/crash-*.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# $LUMENVERA_FUZZ_JOBS sets the build's parallel jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMENVERA_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
all=(fuzz_descriptor fuzz_book fuzz_references fuzz_dictionary fuzz_language fuzz_settings fuzz_rtf
     fuzz_cross_references fuzz_commentary fuzz_page_html fuzz_links)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

# clang and its fuzzing runtime
cxx=$(command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2
  exit 1
fi
runtime_found() {
  local f
  for f in "$(clang++ -print-resource-dir)"/lib/*/libclang_rt.fuzzer*.a; do
    [ -f "$f" ] && return 0
  done
  return 1
}
if ! runtime_found; then
  version=$(clang++ -dumpversion | cut -d. -f1)
  echo "fuzz.sh: installing clang's fuzzing runtime (libclang-rt-$version-dev)"
  apt-get install -y "libclang-rt-$version-dev" >/dev/null 2>&1 ||
    { apt-get update >/dev/null && apt-get install -y "libclang-rt-$version-dev" >/dev/null; }
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DLUMENVERA_FUZZ=ON \
  -DLUMENVERA_BUILD_GUI=OFF -DLUMENVERA_BUILD_TESTS=OFF -DLUMENVERA_BUILD_BENCH=OFF \
  -DLUMENVERA_BUILD_IMPORT=OFF >/dev/null
cmake --build "$build" -j "${LUMENVERA_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

fixtures=$root/tests/fixtures
data=${LUMENVERA_TEST_DATA:-}

# seed <folder> <file>...: copies files of at most 64 KiB, and the first 4 KiB of larger ones
seed() {
  local to=$1 f
  shift
  mkdir -p "$to"
  for f in "$@"; do
    [ -f "$f" ] || continue
    head -c 65536 "$f" >"$to/$(echo "$f" | md5sum | cut -c1-16)"
  done
}
# pair <folder> <index> <articles>: one seed of an index and its articles
pair() {
  mkdir -p "$1"
  { head -c 8192 "$2"; printf '\n=====\n'; head -c 16384 "$3"; } >"$1/$(basename "$2").pair"
}
real() {  # files of the real program folder whose path matches a pattern
  [ -n "$data" ] && [ -d "$data" ] || return 0
  find "$data" -type f -ipath "$1" 2>/dev/null | sort | head -n "${2:-20}"
}

make_seeds() {
  local t=$1 s=$build/seeds/$1
  rm -rf "$s"
  mkdir -p "$s"
  [ -d "$root/fuzz/seeds/${t#fuzz_}" ] && cp "$root/fuzz/seeds/${t#fuzz_}"/* "$s"/ 2>/dev/null || true
  case $t in
    fuzz_descriptor) seed "$s" $(find "$fixtures" -iname setup.ini) $(real '*/setup.ini') ;;
    fuzz_book | fuzz_page_html) seed "$s" $(find "$fixtures" -iname '*.htm') $(real '*.htm' 10) ;;
    fuzz_references) seed "$s" $(real '*/tsk/*.ini' 5) ;;
    fuzz_dictionary)
      while IFS= read -r idx; do
        htm=${idx%.*}.htm
        [ -f "$htm" ] && pair "$s" "$idx" "$htm"
      done < <(find "$fixtures" -iname '*.idx'; real '*.idx' 6)
      ;;
    fuzz_language) seed "$s" $(find "$fixtures" -iname '*.lng') ;;
    fuzz_cross_references) seed "$s" $(real '*/tsk/*.ini' 5) ;;
    fuzz_commentary) seed "$s" $(find "$fixtures" -ipath '*commentar*' -iname '*.htm') $(real '*/commentaries/*.htm' 5) ;;
  esac
}

mkdir -p "$build/findings" "$build/logs"
status=0
for t in "${targets[@]}"; do
  make_seeds "$t"
  corpus=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "== $t: ${seconds}s"
  if "$build/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$build/seeds/$t" >"$build/logs/$t.log" 2>&1; then
    :
  else
    status=1
    echo "   FINDING: see $build/logs/$t.log and $findings/"
  fi
  # executions and coverage of the run
  grep -E '^(#[0-9]+.*(DONE|cov:))|stat::number_of_executed_units' "$build/logs/$t.log" | tail -n 2 | sed 's/^/   /'
done
exit $status
