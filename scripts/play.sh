#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game. With a display it opens the window;
# without one the simulator plays by itself and writes a screenshot (makeover-autoplay.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build
if [ -n "${DISPLAY:-}" ] && [ -x build/app/makeover/makeover ]; then
  exec build/app/makeover/makeover "$@"
fi
exec build/app/makeover-sim/makeover-sim --autoplay --max-levels 1 --screenshot makeover-autoplay.png "$@"
