# Sourced by the window tests: starts a virtual X display and the real game in a window on it.
# Needs $qarn, $content, $work, $size; sets $xvfb, $game and $window, and ends both processes
# on every way out of the calling script.
#   start_window_game
start_window_game() {
    # Xvfb picks a free display itself and writes its number: no clash with another display.
    rm -f "$work/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1024x1280x24 -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    for _ in $(seq 200); do [ -s "$work/xvfb.display" ] && break; sleep 0.1; done
    [ -s "$work/xvfb.display" ] || { echo "the virtual display did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=:$(tr -d '[:space:]' <"$work/xvfb.display")
    for _ in $(seq 200); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getmouselocation >/dev/null 2>&1 || { echo "the virtual display did not start"; cat "$work/xvfb.log"; exit 1; }

    # On a busy shared machine the first connection to a display that has only just started can
    # be refused; a game that ends before its window is started again, twice at most.
    for attempt in 1 2 3; do
        launch_window_game && return 0
        echo "attempt $attempt: the game ended before opening its window"
        cat "$work/qarn.out"
    done
    exit 1
}

launch_window_game() {
    # The test run sets a dummy video driver; the game here must open a real window on X.
    env SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null "$qarn" --data-dir "$work/data" --content-dir "$content" \
        --size "$size" >"$work/qarn.out" 2>&1 &
    game=$!
    trap 'kill $game 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return 0
        if ! kill -0 "$game" 2>/dev/null; then
            rm -f "$work/data/qarn.lock"
            return 1
        fi
        sleep 0.1
    done
    echo "no window after 30 s"
    exit 1
}
