# Sourced by the window tests: starts a virtual X display and the real game in a window on it.
# Needs $qarn, $content, $work, $size; sets $xvfb, $game and $window, and ends both processes
# on every way out of the calling script.
#   start_window_game DISPLAY_BASE
start_window_game() {
    local display=:$(($1 + $$ % 100))
    Xvfb "$display" -screen 0 1024x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    export DISPLAY=$display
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
