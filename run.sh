#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor. Without a display it
# starts it on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/velotra "$@"
fi
echo "No display found: starting Velotra on a virtual X display (xvfb-run)."
exec xvfb-run -a -s "-screen 0 1280x800x24" build/velotra "$@"
