#!/usr/bin/env bash
# Merges two chips with the real pointer in the real game under a virtual X display: the
# harness boots a data folder (answering the first-start prompts) and tells where the board's
# cells are (a save whose tutorial is switched off); the game then starts in a window on a copy of that folder, the play button takes
# it to the board, and a mouse drag drops one hammer on the other.
#   real_drag.sh QARN QARN_DRIVE CONTENT WORK
set -euo pipefail
qarn=$1 drive=$2 content=$3 work=$4
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
size=540x960
query="select k.textID from FieldCell f join FieldLayer l on l.ID = f.layerID join Prop p on p.ID = f.propID join KnownPropType k on k.ID = p.propTypeID where l.textID = 'chips' and f.colNumber = 2 and f.rowNumber = 2"

probe=$(printf 'boot\nplay dialog\nwait-for PlayButton\ntree\ntap PlayButton\nwait 2\nwhere-cell 1 2\nwhere-cell 2 2\n' |
        "$drive" --no-tutorial --data-dir "$work/probe" --content-dir "$content" --size "$size" 2>&1)
play=$(grep -E "(^|/)PlayButton \[" <<<"$probe" | head -n 1 | sed -E 's/.*\[([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)\].*/\1 \2 \3 \4/')
from=$(grep -E "^cell 1 2 at" <<<"$probe" | sed -E 's/cell 1 2 at //')
to=$(grep -E "^cell 2 2 at" <<<"$probe" | sed -E 's/cell 2 2 at //')
[ -n "$play" ] && [ -n "$from" ] && [ -n "$to" ] || { echo "the harness did not place the board"; echo "$probe" | tail -n 20; exit 1; }
read -r px py pw ph <<<"$play"
read -r fx fy <<<"$from"
read -r tx ty <<<"$to"

# The same save as the probe found at its start: prompts answered, the first board laid out.
rm -rf "$work/probe" && printf 'boot\nplay dialog\n' | "$drive" --no-tutorial --data-dir "$work/probe" --content-dir "$content" --size "$size" >/dev/null 2>&1
cp -r "$work/probe" "$work/data"
rm -f "$work/data/qarn.lock"

source "$(dirname "${BASH_SOURCE[0]}")/window_game.sh"
start_window_game
# Waits follow the game's own log lines, so a slow machine only takes longer.
waitLog() { for _ in $(seq 240); do grep -qF "$1" "$work/qarn.out" && return 0; sleep 0.25; done; echo "no '$1'"; tail -n 20 "$work/qarn.out"; exit 1; }
waitLog "SCENE IS READY"
# A story screen may open first on a slow machine: a click there moves it on, so click until the board opens.
for _ in $(seq 60); do
    xdotool mousemove --window "$window" $((px + pw / 2)) $((py + ph / 2)) click 1
    sleep 0.5
    grep -qF "Checking is progress blocked" "$work/qarn.out" && break
done
waitLog "Checking is progress blocked"
sleep 1
xdotool mousemove --window "$window" "$fx" "$fy" mousedown 1
sleep 0.1
for i in $(seq 1 20); do
    xdotool mousemove --window "$window" $((fx + (tx - fx) * i / 20)) $((fy + (ty - fy) * i / 20))
    sleep 0.03
done
sleep 0.2
xdotool mouseup 1
for _ in $(seq 40); do grep -qF "info panel: workplace_02" "$work/qarn.out" && break; sleep 0.25; done
import -window root "$work/real_drag.png" 2>/dev/null || true
kill "$game"
wait "$game" 2>/dev/null || true
got=$(printf 'expect workplace_02 %s\n' "$query" | "$drive" --no-tutorial --data-dir "$work/data" --content-dir "$content" --size "$size" 2>&1) ||
    { echo "no merge by the real drag"; echo "$got" | tail -n 3; tail -n 20 "$work/qarn.out"; exit 1; }
echo "dragged the hammer from $fx,$fy onto $tx,$ty: they merged"
