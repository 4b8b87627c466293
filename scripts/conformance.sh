#!/usr/bin/env bash
# Records the reference traces of the window-manager scenarios (tests/conformance/*.c): builds
# each scenario with mingw-w64, runs it under Wine on a virtual X server and writes its trace
# to tests/conformance/<scenario>.wine. Each scenario runs twice; a trace that differs between
# the runs is not written and the script fails. With names, only those scenarios.
#   scripts/conformance.sh [scenario...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sources=$root/tests/conformance
work=${TANDEMO_CONFORMANCE_DIR:-$root/build/conformance-wine}

inside=${TANDEMO_CONFORMANCE_INSIDE:-0}
if [ "$inside" != 1 ]; then
  # shellcheck source=install_packages.sh
  source "$root/scripts/install_packages.sh"
  install_packages wine wine64 xvfb xauth gcc-mingw-w64-x86-64
fi

if [ $# -gt 0 ]; then
  scenarios=("$@")
else
  scenarios=()
  for source in "$sources"/*.c; do
    name=$(basename "$source" .c)
    [ "$name" = conformance ] || scenarios+=("$name")
  done
fi

mkdir -p "$work"
if [ "$inside" != 1 ]; then
  for name in "${scenarios[@]}"; do
    x86_64-w64-mingw32-gcc -std=c99 -municode -DUNICODE -D_UNICODE -Wall -Wextra -Werror -O1 \
      -o "$work/$name.exe" "$sources/$name.c" "$sources/conformance.c" -luser32 -lgdi32 -lcomctl32
  done
fi

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Inside the X server session (the script runs itself there): every scenario, twice.
if [ "$inside" = 1 ]; then
  wineboot -i >/dev/null 2>&1 || true
  for name in "${scenarios[@]}"; do
    for run in 1 2; do
      rm -f "$work/$name.$run.trace"
      timeout 60 wine "$work/$name.exe" "$(winepath -w "$work/$name.$run.trace")" \
        >"$work/$name.$run.log" 2>&1 || echo "$name: run $run ended with status $?" >&2
    done
  done
  wineserver -w || true
  exit 0
fi
TANDEMO_CONFORMANCE_INSIDE=1 xvfb-run -a -s "-screen 0 640x480x24" "$0" "${scenarios[@]}"

status=0
for name in "${scenarios[@]}"; do
  if [ ! -s "$work/$name.1.trace" ]; then
    echo "$name: no trace (see $work/$name.1.log)" >&2
    status=1
  elif ! cmp -s "$work/$name.1.trace" "$work/$name.2.trace"; then
    echo "$name: the two runs differ; fixture left as it was:" >&2
    diff "$work/$name.1.trace" "$work/$name.2.trace" >&2 || true
    status=1
  else
    cp "$work/$name.1.trace" "$sources/$name.wine"
    echo "$name: $(wc -l <"$sources/$name.wine") lines"
  fi
done
exit $status
