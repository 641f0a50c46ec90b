#!/usr/bin/env bash
# Starts the real game in a window under a virtual X display, clicks one node after another with
# the real pointer, and closes the window like a player would. Each node's place comes from the
# harness in the same situation (same size, a fresh data folder, the nodes before it tapped);
# each click is repeated until the game logs the line that answers it.
#   real_click.sh QARN QARN_DRIVE CLOSE_WINDOW CONTENT WORK NODE EXPECTED_LOG_LINE [NODE EXPECTED_LOG_LINE]...
set -euo pipefail
qarn=$1 drive=$2 close_window=$3 content=$4 work=$5
shift 5
[ $# -ge 2 ] && [ $(($# % 2)) -eq 0 ] || { echo "wants pairs of NODE EXPECTED_LOG_LINE"; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }

rm -rf "$work" && mkdir -p "$work"
size=540x960

# Where the nodes are, in window pixels: the harness waits for each, prints the tree and taps it.
nodes=() expected=()
while [ $# -gt 0 ]; do
    nodes+=("$1") expected+=("$2")
    shift 2
done
probe=$(for node in "${nodes[@]}"; do printf 'wait-for %s\nwait 1\ntree\ntap %s\n' "$node" "$node"; done |
        "$drive" --data-dir "$work/probe" --content-dir "$content" --size "$size" 2>&1) ||
    { echo "the harness could not tap its way through"; tail -n 20 <<<"$probe"; exit 1; }
centres=()
for node in "${nodes[@]}"; do
    rect=$(grep -E "(^|/)${node} \[" <<<"$probe" | head -n 1 | sed -E 's/.*\[([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)\].*/\1 \2 \3 \4/')
    [ -n "$rect" ] || { echo "the harness did not find $node"; exit 1; }
    read -r x y w h <<<"$rect"
    centres+=("$((x + w / 2)) $((y + h / 2))")
done

source "$(dirname "${BASH_SOURCE[0]}")/window_game.sh"
start_window_game
# A node may appear a while after the one before: click it until the game answers.
for i in "${!nodes[@]}"; do
    read -r cx cy <<<"${centres[$i]}"
    for _ in $(seq 80); do
        xdotool mousemove --window "$window" "$cx" "$cy" click 1
        sleep 0.5
        grep -qF "${expected[$i]}" "$work/qarn.out" && break
    done
    grep -qF "${expected[$i]}" "$work/qarn.out" ||
        { echo "no '${expected[$i]}' after clicking ${nodes[$i]}"; tail -n 40 "$work/qarn.out"; exit 1; }
    echo "clicked ${nodes[$i]} at $cx,$cy"
done

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "the window did not close"; kill "$game"; exit 1; fi
wait "$game" || { echo "the game exited with $? after closing"; tail -n 20 "$work/qarn.out"; exit 1; }
grep -q "quits" "$work/qarn.out" || { echo "the game did not quit through its close path"; exit 1; }
echo "closed the window"
