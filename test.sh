#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests run on a
# virtual X display when there is none.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cd build
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure --timeout 600
else
  xvfb-run -a -s "-screen 0 1280x800x24" ctest --output-on-failure --timeout 600
fi
