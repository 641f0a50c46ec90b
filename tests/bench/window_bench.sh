#!/usr/bin/env bash
# The processor the real game spends in a window where players see it: the release build on a
# virtual X display at 540x960, on a save the harness took past the first-start prompts; the map
# standing idle, the board standing idle, then a chip dragged round the board by the real pointer,
# each for a few seconds, for the software renderer and for GL where the machine has it. Not a
# test; it prints lines and figures for the summary of ./run bench, or nothing without Xvfb.
#   window_bench.sh QARN QARN_DRIVE CONTENT WORK
set -euo pipefail
qarn=$1 drive=$2 content=$3 work=$4
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "window bench: Xvfb or xdotool missing; not measured"; exit 0; }
size=540x960
seconds=5
rm -rf "$work" && mkdir -p "$work"

# Where the play button and a chip (a hammer of the first board) are, from the harness in the
# same situation.
probe=$(printf 'boot\nplay dialog\nwait-for PlayButton\nwait 2\ntree\ntap PlayButton\nwait 3\nwhere-cell 1 2\n' |
    "$drive" --no-tutorial --data-dir "$work/probe" --content-dir "$content" --size "$size" 2>&1) ||
    { echo "window bench: the harness could not reach the board"; tail -n 20 <<<"$probe"; exit 1; }
centre() {  # the centre of the first node named $1 in the tree
    grep -E "(^|/| )$1 \[" <<<"$probe" | head -n 1 |
        sed -E 's/.*\[([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)\].*/\1 \2 \3 \4/' | awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'
}
read -r play_x play_y <<<"$(centre PlayButton)"
read -r chip_x chip_y <<<"$(grep -E '^cell 1 2 at ' <<<"$probe" | awk '{ print $5, $6 }')"
[ -n "${play_x:-}" ] && [ -n "${chip_x:-}" ] || { echo "window bench: no play button or cell in the harness's tree"; exit 1; }

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
# Processor of the game over $seconds, as a share of one core, and per frame at 60 a second.
measure() {  # $1 = figure key, $2 = scene, $3 = renderer; runs "${during[@]}" meanwhile, if set
    local a b pct
    a=$(ticks)
    if [ -n "${during:-}" ]; then $during; else sleep "$seconds"; fi
    b=$(ticks)
    pct=$(awk -v t=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", t * 100 / hz / s }')
    ms=$(awk -v p="$pct" 'BEGIN { printf "%.2f", p / 100 * 1000 / 60 }')
    echo "The real window, $3, $2: processor ${pct} % of one core, ${ms} ms a frame with presenting."
    echo "@figure cpu_pct.$1.$3 $pct"
    echo "@figure frame_ms.$1.$3 $ms"
}
drag_round() {  # a chip held and carried round in circles for $seconds
    xdotool mousemove --window "$window" "$chip_x" "$chip_y" mousedown 1
    local end=$((SECONDS + seconds)) i=0
    while [ $SECONDS -lt $end ]; do
        xdotool mousemove --window "$window" \
            "$(awk -v i=$i -v x="$chip_x" 'BEGIN { printf "%d", x + 120 * cos(i * 0.15) }')" \
            "$(awk -v i=$i -v y="$chip_y" 'BEGIN { printf "%d", y + 120 * sin(i * 0.15) }')"
        i=$((i + 1))
        sleep 0.015
    done
    xdotool mousemove --window "$window" "$chip_x" "$chip_y" mouseup 1
}

run_with() {  # $1 = SDL's name of the renderer, $2 = ours
    rm -rf "$work/data" && mkdir -p "$work"
    printf 'boot\nplay dialog\n' | "$drive" --no-tutorial --data-dir "$work/data" --content-dir "$content" --size "$size" \
        >"$work/drive.out" 2>&1 || { echo "window bench: the harness did not start the game"; tail "$work/drive.out"; exit 1; }
    rm -f "$work/data/qarn.lock"
    export SDL_RENDER_DRIVER=$1
    start_window_game
    for _ in $(seq 240); do grep -qF "SCENE IS READY" "$work/qarn.out" && break; sleep 0.25; done
    if ! grep -qF "drawn by the renderer: $1" "$work/data/qarn.log"; then
        echo "The real window, $2: not measured (no such renderer here)."
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        return 0
    fi
    sleep 3
    during="" measure map_idle "the map standing idle" "$2"
    xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
    sleep 4
    during="" measure board_idle "the board standing idle" "$2"
    during=drag_round measure board_drag "a chip dragged round the board" "$2"
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

source "$(dirname "${BASH_SOURCE[0]}")/../window/window_game.sh"
run_with software software
run_with opengl gl
[ -n "${QARN_KEEP_BENCH:-}" ] || rm -rf "$work"
