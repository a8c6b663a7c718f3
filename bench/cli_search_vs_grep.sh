#!/bin/sh
# lumenvera-cli search against grep -ci over the same book files, run side by side,
# turn about, so that both meet the same load. Prints the median of each and the ratio.
#   bench/cli_search_vs_grep.sh BUILD_DIR [PROGRAM_DIR] [MODULE] [WORD] [RUNS]
set -eu
build=${1:?usage: $0 BUILD_DIR [PROGRAM_DIR] [MODULE] [WORD] [RUNS]}
program=${2:-$(dirname "$0")/../../shared/data/program}
module=${3:-kjv}
word=${4:-love}
runs=${5:-21}
cli="$build/tools/cli/lumenvera-cli"
[ -x "$cli" ] || { echo "no $cli" >&2; exit 1; }
[ -d "$program/$module" ] || { echo "no module folder $program/$module" >&2; exit 1; }
now() { date +%s%N; }
cli_times=""
grep_times=""
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now); "$cli" --program-path "$program" search "$module" "$word" >/dev/null; t1=$(now)
    grep -ci "$word" "$program/$module"/*.htm* >/dev/null; t2=$(now)
    cli_times="$cli_times $(( (t1 - t0) / 1000 ))"
    grep_times="$grep_times $(( (t2 - t1) / 1000 ))"
    i=$((i + 1))
done
median() { printf '%s\n' $1 | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
c=$(median "$cli_times")
g=$(median "$grep_times")
echo "lumenvera-cli search $module $word: median $((c / 1000)).$(( (c % 1000) / 100 )) ms"
echo "grep -ci $word (same files):   median $((g / 1000)).$(( (g % 1000) / 100 )) ms"
awk -v c="$c" -v g="$g" 'BEGIN { printf "ratio: %.2f\n", c / g }'
