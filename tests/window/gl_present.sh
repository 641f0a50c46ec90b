#!/usr/bin/env bash
# Runs the GL window test on a virtual X display of its own, with SDL's GL renderer.
#   gl_present.sh TEST_PROGRAM WORK
set -euo pipefail
program=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 200); do [ -s "$work/xvfb.display" ] && break; sleep 0.1; done
[ -s "$work/xvfb.display" ] || { echo "the virtual display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$work/xvfb.display") SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=0
"$program"
# SDL's GL on X through EGL: no GLX context, so the frames are presented whole.
SDL_VIDEO_X11_FORCE_EGL=1 "$program"
