#!/usr/bin/env bash
# The processor the real game spends with its window minimised: the release build in a window on
# a virtual X display, on a save the harness took past the first-start prompts, on the map, then
# marked hidden as a window manager marks a window
# it minimises; its processor ticks over ten seconds against the same time running. Not a test;
# it prints a line and a figure for the summary of ./run bench, or nothing without Xvfb.
#   minimised_bench.sh QARN QARN_DRIVE CONTENT WORK
set -euo pipefail
qarn=$1 drive=$2 content=$3 work=$4
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
    { echo "minimised bench: Xvfb, xdotool or xprop missing; not measured"; exit 0; }
rm -rf "$work" && mkdir -p "$work"
size=540x960
printf 'boot\nplay dialog\n' | "$drive" --no-tutorial --data-dir "$work/data" --content-dir "$content" --size "$size" \
    >"$work/drive.out" 2>&1 || { echo "minimised bench: the harness did not start the game"; tail "$work/drive.out"; exit 1; }
rm -f "$work/data/qarn.lock"
source "$(dirname "${BASH_SOURCE[0]}")/../window/window_game.sh"
start_window_game 300
for _ in $(seq 240); do grep -qF "SCENE IS READY" "$work/qarn.out" && break; sleep 0.25; done
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks); sleep 5; b=$(ticks)
running=$(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.1f", t * 100 / hz / 5 }')
xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
sleep 2
a=$(ticks); sleep 10; b=$(ticks)
minimised=$(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.2f", t * 100 / hz / 10 }')
echo "The real game in a window, 540x960: processor ${running} % while running, ${minimised} % minimised."
echo "@figure cpu_paused_pct ${minimised}"
rm -rf "$work"
