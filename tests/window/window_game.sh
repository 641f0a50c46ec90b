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

    # The test run sets a dummy video driver; the game here must open a real window.
    env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null "$qarn" --data-dir "$work/data" --content-dir "$content" --size "$size" \
        >"$work/qarn.out" 2>&1 &
    game=$!
    trap 'kill $game 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$game" 2>/dev/null || { echo "the game ended before opening its window"; cat "$work/qarn.out"; exit 1; }
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window after 30 s"; exit 1; }
}
