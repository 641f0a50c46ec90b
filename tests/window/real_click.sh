#!/usr/bin/env bash
# Starts the real game in a window under a virtual X display, clicks a node with the real
# pointer, and closes the window like a player would. The node's place comes from the harness
# in the same situation (same size, a fresh data folder).
#   real_click.sh QARN QARN_DRIVE CLOSE_WINDOW CONTENT WORK NODE EXPECTED_LOG_LINE
set -euo pipefail
qarn=$1 drive=$2 close_window=$3 content=$4 work=$5 node=$6 expected=$7
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }

rm -rf "$work" && mkdir -p "$work"
size=540x960

# Where the node is, in window pixels.
rect=$(printf 'wait-for %s\ntree\n' "$node" | "$drive" --data-dir "$work/probe" --content-dir "$content" --size "$size" 2>&1 |
       grep -E "(^|/)${node} \[" | head -n 1 | sed -E 's/.*\[([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)\].*/\1 \2 \3 \4/')
[ -n "$rect" ] || { echo "the harness did not find $node"; exit 1; }
read -r x y w h <<<"$rect"
cx=$((x + w / 2)) cy=$((y + h / 2))

source "$(dirname "${BASH_SOURCE[0]}")/window_game.sh"
start_window_game 100
# The node may appear a while after the first scene: click it until the game answers.
for _ in $(seq 40); do
    xdotool mousemove --window "$window" "$cx" "$cy" click 1
    sleep 0.5
    grep -qF "$expected" "$work/qarn.out" && break
done
grep -qF "$expected" "$work/qarn.out" || { echo "no '$expected' after the click"; cat "$work/qarn.out"; exit 1; }

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "the window did not close"; kill "$game"; exit 1; fi
wait "$game" || { echo "the game exited with $? after closing"; tail -n 20 "$work/qarn.out"; exit 1; }
grep -q "quits" "$work/qarn.out" || { echo "the game did not quit through its close path"; exit 1; }
echo "clicked $node at $cx,$cy and closed the window"
