#!/usr/bin/env bash
# End to end through a real window: starts gamebox under Xvfb, clicks the
# first game card that can be opened, checks from the log that the game's
# scene became active, then goes back with Escape and closes the window.
#
#   window_e2e.sh GAMEBOX_BINARY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool, or no
# game is registered in this build).
set -u
BIN=${1:?usage: window_e2e.sh GAMEBOX_BINARY}
SKIP=77
NAME="window e2e"
. "$(dirname "$0")/xvfb.sh"

LOG="$WORK/gamebox.log"
# In sanitizer builds the leak check is off for the window process only: the
# display's system libraries (D-Bus, the X11 drivers) keep allocations until exit.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$BIN" --verbose --data-dir "$WORK" 2>"$LOG" &
GPID=$!

# Waits up to $2 seconds for a line matching $1 in the log.
wait_log() {
    for _ in $(seq 1 $(( $2 * 10 ))); do
        grep -q -- "$1" "$LOG" && return 0
        kill -0 "$GPID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
fail() {
    echo "window e2e: FAILED: $1"
    echo "---- gamebox log ----"
    cat "$LOG"
    exit 1
}

wait_log "window: scene hub/Hub" 20 || fail "the hub did not open"
OPEN=$(sed -n 's/^hub: listing [0-9]* games (open: \(.*\))$/\1/p' "$LOG" | head -1)
if [ -z "$OPEN" ] || [ "$OPEN" = "none" ]; then
    echo "window e2e: skipped: no game is registered in this build"
    exit $SKIP
fi
GAME=${OPEN%%,*}
ORDER=(puzzle jewel zonemap merge blocks asteroids ships sandbox)
INDEX=-1
for i in "${!ORDER[@]}"; do [ "${ORDER[$i]}" = "$GAME" ] && INDEX=$i; done
[ "$INDEX" -ge 0 ] || fail "unknown game id $GAME"

WIN=$(xdotool search --sync --onlyvisible --name '^gamebox$' | head -1)
[ -n "$WIN" ] || fail "no window named gamebox"
eval "$(xdotool getwindowgeometry --shell "$WIN")"   # WIDTH, HEIGHT
# The hub lays its cards out on a 720 x 1280 reference screen: header 250,
# then cards of 150 with gaps of 22. The last two need the list scrolled.
CARD_Y=$(( 250 + 22 + INDEX * 172 + 75 ))
if [ "$INDEX" -ge 6 ]; then
    xdotool mousemove --window "$WIN" $(( WIDTH / 2 )) $(( HEIGHT / 2 ))
    for _ in $(seq 1 12); do xdotool click --window "$WIN" 5; sleep 0.03; done
    sleep 0.5
    CARD_Y=$(( CARD_Y - 398 ))
fi
X=$(( WIDTH / 2 ))
Y=$(( CARD_Y * HEIGHT / 1280 ))
xdotool mousemove --window "$WIN" "$X" "$Y"
sleep 0.2
xdotool mousedown --window "$WIN" 1
sleep 0.15
xdotool mouseup --window "$WIN" 1

wait_log "hub: opening $GAME/" 10 || fail "the $GAME card did not open its game"
wait_log "window: scene $GAME/" 10 || fail "the $GAME scene did not become active"

# Escape goes back to the hub unless the game keeps Escape for itself.
sleep 0.5
xdotool key --window "$WIN" Escape
if wait_log "window: back to the hub" 5; then
    for _ in $(seq 1 50); do
        [ "$(grep -c "window: scene hub/Hub" "$LOG")" -ge 2 ] && break
        sleep 0.1
    done
    [ "$(grep -c "window: scene hub/Hub" "$LOG")" -ge 2 ] || fail "Escape did not bring the hub back"
fi

kill -TERM "$GPID"
for _ in $(seq 1 50); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GPID" 2>/dev/null; then fail "gamebox did not end after SIGTERM"; fi
wait "$GPID"
STATUS=$?
GPID=""
[ "$STATUS" -eq 0 ] || fail "gamebox ended with status $STATUS"
[ -n "${E2E_VERBOSE:-}" ] && cat "$LOG"
echo "window e2e: passed (opened $GAME)"
exit 0
