#!/usr/bin/env bash
# Runs Tandemo on the default simulated Pocket PC. With a display (DISPLAY or WAYLAND_DISPLAY)
# it opens the device's desktop window, where the mouse is the stylus, until the window is
# closed; without one it runs headless and writes screenshots of the splash and of the eye,
# and the device state, into out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
emulator="${TANDEMO_BUILD_DIR:-$root/build}/bin/tandemo-emu"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tandemo runs in the desktop window; close the window to end the run."
  exec "$emulator"
fi
mkdir -p "$root/out"
cd "$root/out"
"$emulator" --headless --dump device.json "$root/tests/scenarios/startup.script"
echo "No display: ran headless."
echo "Screenshots: $root/out/splash.png (the splash), $root/out/eye.png (the eye after the splash)"
echo "Device state: $root/out/device.json"
