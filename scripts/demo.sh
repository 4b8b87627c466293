#!/usr/bin/env bash
# Boots the default simulated Pocket PC, starts Tandemo and writes screenshots of the splash
# and of the eye into out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/out"
cd "$root/out"
"${TANDEMO_BUILD_DIR:-$root/build}/bin/tandemo-emu" --headless --dump device.json \
  "$root/tests/scenarios/startup.script"
echo "Screenshots: $root/out/splash.png (the splash), $root/out/eye.png (the eye after the splash)"
echo "Device state: $root/out/device.json"
