#!/usr/bin/env bash
# Builds everything and runs the whole test suite. The build shows its progress as one line
# (redrawn in place on a terminal) and a summary; whatever else it prints (a warning, a
# compiler's errors, a failed step) passes in full. The tests show one line each, without
# the padding that would make every line as wide as the longest name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

terminal=0
if [ -t 1 ]; then terminal=1; fi

# Ninja's status lines ("[12/345] Building CXX object ...") and CMake's own ("-- ...") make
# the progress line; every other line is printed as it comes.
build_progress() {
  awk -v terminal="$terminal" '
    function clear() { if (drawn) { printf "\r\033[K"; drawn = 0 } }
    /^\[[0-9]+\/[0-9]+\] / {
      split(substr($1, 2, length($1) - 2), count, "/")
      done = count[1]; total = count[2]
      if (terminal) { printf "\r\033[Kbuilding: %d of %d steps", done, total; drawn = 1; fflush() }
      next
    }
    /^-- / || /^ninja: no work to do\.$/ { next }
    /^ninja: build stopped/ { stopped = 1 }
    { clear(); print; fflush() }
    END {
      clear()
      if (stopped) printf "build: stopped after %d of %d steps\n", done, total
      else if (total) printf "build: %d of %d steps\n", done, total
      else print "build: up to date"
    }
  '
}

"$root/scripts/setup.sh" 2>&1 | build_progress

cd "${TANDEMO_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)" --timeout 300 2>&1 |
  sed -u -E '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /s/ \.{3,}/ /'
