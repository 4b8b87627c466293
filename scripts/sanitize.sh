#!/usr/bin/env bash
# Builds the whole tree twice with clang, once with the address sanitizer (leaks included) and
# once with the undefined behaviour sanitizer, and runs the test suite under each. Any report
# fails the test it comes from. Slow: about twenty minutes for both on six cores, most of it
# the fifty days of device time, which take eight or nine minutes under a sanitizer.
#
#   scripts/sanitize.sh [address|undefined]...   (both when none is named)
#
# The builds go to build-asan/ and build-ubsan/; TANDEMO_SANITIZE_JOBS caps the build's
# parallel jobs and the tests run at once (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TANDEMO_SANITIZE_JOBS:-$(nproc)}
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(address undefined)

if ! command -v clang++ >/dev/null; then
    echo "sanitize.sh: clang++ is needed (scripts/setup.sh installs the rest)" >&2
    exit 2
fi

status=0
for kind in "${kinds[@]}"; do
    case "$kind" in
    address) dir=build-asan ;;
    undefined) dir=build-ubsan ;;
    *)
        echo "sanitize.sh: unknown sanitizer \"$kind\" (address or undefined)" >&2
        exit 2
        ;;
    esac
    echo "== $kind: building in $dir/"
    cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTANDEMO_SANITIZERS="$kind" \
        -DTANDEMO_TEST_DEBUG_INFO=ON \
        >/dev/null
    # Only warnings and errors are shown, not a line per file.
    if ! cmake --build "$root/$dir" -j "$jobs" >"$root/$dir/build.log" 2>&1; then
        grep -v '^\[[0-9]*/[0-9]*\] ' "$root/$dir/build.log" >&2
        exit 1
    fi
    grep -v '^\[[0-9]*/[0-9]*\] ' "$root/$dir/build.log" || true
    echo "== $kind: running the tests"
    # Every sanitizer report ends its process with a failure, so ctest names the test.
    if ! (cd "$root/$dir" &&
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs" --timeout 1500); then
        status=1
    fi
done
exit $status
