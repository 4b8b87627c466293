#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang++ into build-fuzz/ (never the normal build)
# and runs every target for SECONDS (default 60), all at once, spread over the cores there are.
#
#   scripts/fuzz.sh [SECONDS]   build, run, and print per target the executions, the coverage
#                               reached and any finding; exit status 1 when a target found one
#   scripts/fuzz.sh --merge     add to fuzz/corpus/TARGET, minimised, the inputs of the last
#                               runs that reach edges the corpus does not
#
# Each target starts from fuzz/corpus/TARGET and grows a working corpus in
# build-fuzz/corpus/TARGET. An input that crashes a target, breaks one of its checks, leaks or
# hangs is written into fuzz/corpus/TARGET, where the replay test (FuzzCorpus) feeds it
# to the parser in every test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TANDEMO_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus_dir=$root/fuzz/corpus
# Where the inputs of findings go, in a folder per target: the corpus unless told otherwise
# (TANDEMO_FUZZ_FINDINGS, e.g. for a parser someone else is changing).
findings_dir=${TANDEMO_FUZZ_FINDINGS:-$corpus_dir}
# A run of one input longer than this is reported as a hang.
input_timeout=10
# No corpus file is kept larger than this.
max_input_bytes=65536

packages=(
  cmake ninja-build pkgconf clang-14 libclang-rt-14-dev
  libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libgif-dev
)

mode=run
seconds=60
case "${1:-}" in
  --merge) mode=merge ;;
  "") ;;
  *[!0-9]* | 0)
    echo "usage: scripts/fuzz.sh [SECONDS] | --merge" >&2
    exit 2
    ;;
  *) seconds=$1 ;;
esac

# shellcheck source=install_packages.sh
source "$root/scripts/install_packages.sh"
install_packages "${packages[@]}"

compiler=$(command -v clang++-14 || command -v clang++)
cmake -S "$root/fuzz" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" | tail -n 1

targets=()
for binary in "$build_dir"/bin/*_fuzzer; do
  name=$(basename "$binary")
  targets+=("${name%_fuzzer}")
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ "$mode" = merge ]; then
  for target in "${targets[@]}"; do
    work=$build_dir/corpus/$target
    [ -d "$work" ] || continue
    before=$(find "$corpus_dir/$target" -type f | wc -l)
    # Edges only, no hit counts: the corpus keeps every branch the runs reached in a
    # few hundred files; the working corpus keeps the rest.
    "$build_dir/bin/${target}_fuzzer" -merge=1 -use_counters=0 -max_len=$max_input_bytes \
      "$corpus_dir/$target" "$work" >"$build_dir/$target.merge.log" 2>&1
    after=$(find "$corpus_dir/$target" -type f | wc -l)
    printf '%-18s %4d files, %d added\n' "$target" "$after" $((after - before))
  done
  exit 0
fi

# Each target runs in fork mode, its inputs in worker processes, so that a finding is kept and
# the target goes on for the whole time instead of stopping at its first crash. Targets beyond
# the core count share the cores; spare cores go to the targets as extra workers.
workers=$(($(nproc) / ${#targets[@]}))
if [ "$workers" -lt 1 ]; then
  workers=1
fi
fork_options=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

started=$(date +%s)
pids=()
for target in "${targets[@]}"; do
  work=$build_dir/corpus/$target
  mkdir -p "$work" "$findings_dir/$target"
  options=(-max_total_time="$seconds" -timeout="$input_timeout" -max_len=$max_input_bytes
    -artifact_prefix="$findings_dir/$target/" -print_final_stats=1 "${fork_options[@]}")
  if [ -f "$root/fuzz/$target.dict" ]; then
    options+=(-dict="$root/fuzz/$target.dict")
  fi
  "$build_dir/bin/${target}_fuzzer" "${options[@]}" "$work" "$corpus_dir/$target" \
    >"$build_dir/$target.log" 2>&1 &
  pids+=($!)
done
echo "Fuzzing ${#targets[@]} targets for ${seconds} s each (logs in $build_dir/TARGET.log)"
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

found=0
printf '%-18s %12s %8s %8s  %s\n' target executions coverage features finding
for target in "${targets[@]}"; do
  log=$build_dir/$target.log
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' ||
    grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
  finding=$(grep -m 1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|what\(\):' \
    "$log" | sed -e 's/^ *//' -e 's/^==[0-9]*==//' || true)
  artifacts=$(find "$findings_dir/$target" -type f -newermt "@$started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  if [ -n "$artifacts" ] && [ -z "$finding" ]; then
    finding="see $log"
  fi
  printf '%-18s %12s %8s %8s  %s\n' "$target" "${executions:-?}" "${coverage:-?}" \
    "${features:-?}" "${finding:-none}"
  if [ -n "$artifacts" ]; then
    found=1
    # A fault that fires on most inputs is kept thousands of times: show a few.
    echo "$artifacts" | sed -n -e "s|^$root/||" -e 's/^/    input kept: /' -e 1,5p
    count=$(echo "$artifacts" | wc -l)
    if [ "$count" -gt 5 ]; then
      echo "    ... $count inputs kept in all"
    fi
  fi
done
exit $found
