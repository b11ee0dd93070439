#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 10) from its seeds in
# fuzz/corpus/<name>/. Needs a build with -DDARTS_FUZZ=ON (./test.sh makes
# build-sanitize). A crash leaves its input in $OUT/<name>/ and fails the run;
# turn it into a test case in the normal suites and add it to the seeds.
#   scripts/fuzz.sh 600            # the longer run
#   BUILD=dir OUT=dir scripts/fuzz.sh 5
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
BUILD=${BUILD:-build-sanitize}
OUT=${OUT:-$BUILD/fuzz-findings}
declare -A MAX_LEN=([config]=65536 [host_callbacks]=4096 [game_options]=1024 [tool_args]=1024)
declare -A SEEDS=([config]=config [host_callbacks]=host [game_options]=game_options [tool_args]=tool_args)
# The shipped asset seeds the configuration target as it stands today.
declare -A EXTRA_SEEDS=([config]=content/config)
failed=0
for name in config host_callbacks game_options tool_args; do
  program="$BUILD/fuzz/fuzz_$name"
  [ -x "$program" ] || { echo "fuzz: $program is not built" >&2; exit 1; }
  work="$OUT/$name"
  mkdir -p "$work/corpus"
  # New inputs go to the scratch corpus; the committed seeds are only read.
  if ! "$program" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 \
      -max_len="${MAX_LEN[$name]}" -artifact_prefix="$work/" -print_final_stats=1 \
      "$work/corpus" "fuzz/corpus/${SEEDS[$name]}" ${EXTRA_SEEDS[$name]:-} >"$work/log.txt" 2>&1; then
    echo "fuzz_$name: FAILED, see $work/log.txt and the crash-* input beside it" >&2
    tail -30 "$work/log.txt" >&2
    failed=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$name: $runs inputs in ${SECONDS_EACH}s, no fault"
done
exit $failed
