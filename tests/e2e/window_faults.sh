#!/usr/bin/env bash
# The window as a player meets it, end to end under Xvfb:
#   - the zone map opened from the hub's card takes taps (two taps open a zone);
#   - Escape there is the map's Back: it closes the open zone, then, from the
#     map itself, goes back to the hub;
#   - Escape in the jewel game opened from the hub goes back to the hub;
#   - two launches without --seed deal different games, and a --record
#     script names the seed its replay needs;
#   - with the real sound drivers, a refused option prints its one line and
#     nothing else, and a window's terminal shows no sound library's noise.
#
#   window_faults.sh GAMEBOX_BINARY
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool, or the
# games are not in this build).
set -u
BIN=${1:?usage: window_faults.sh GAMEBOX_BINARY}
SKIP=77
NAME="window faults"
. "$(dirname "$0")/xvfb.sh"

LOG=""
fail() {
    echo "window faults: FAILED: $1"
    [ -n "$LOG" ] && { echo "---- gamebox log ----"; cat "$LOG"; }
    exit 1
}
wait_log() {  # PATTERN SECONDS [COUNT]
    for _ in $(seq 1 $(( $2 * 10 ))); do
        [ "$(grep -c -- "$1" "$LOG")" -ge "${3:-1}" ] && return 0
        kill -0 "$GPID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Starts gamebox with the given options; sets GPID, LOG and WIN.
start() {
    LOG="$WORK/log-$1.txt"
    shift
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$BIN" --verbose --data-dir "$WORK/data" "$@" 2>"$LOG" &
    GPID=$!
    wait_log "window: scene hub/Hub" 20 || fail "the hub did not open"
    WIN=$(xdotool search --sync --onlyvisible --name '^gamebox$' | head -1)
    [ -n "$WIN" ] || fail "no window named gamebox"
    eval "$(xdotool getwindowgeometry --shell "$WIN")"  # WIDTH, HEIGHT
}
stop() {
    kill -TERM "$GPID"
    wait "$GPID"
    local status=$?
    GPID=""
    [ "$status" -eq 0 ] || fail "gamebox ended with status $status"
}
# A click at a point of the 720 x 1280 reference screen (y down).
click() {
    xdotool mousemove --window "$WIN" $(( $1 * WIDTH / 720 )) $(( $2 * HEIGHT / 1280 ))
    sleep 0.15
    xdotool mousedown --window "$WIN" 1
    sleep 0.1
    xdotool mouseup --window "$WIN" 1
    sleep 0.2
}
# The card of hub entry INDEX (0 first): header 250, cards of 150 with gaps of 22.
card() { click 360 $(( 250 + 22 + $1 * 172 + 75 )); }

start map
grep -q "open: .*zonemap" "$LOG" && grep -q "open: .*jewel" "$LOG" || { echo "window faults: skipped: games missing"; exit $SKIP; }
card 2
wait_log "window: scene zonemap/" 10 || fail "the zone map card did not open the map"
sleep 0.5
click 200 700
click 200 700
wait_log "map: Harbour Town selected" 5 || fail "two taps on Harbour Town did not select it"

xdotool key --window "$WIN" Escape
wait_log "map: Escape closes Harbour Town" 5 || fail "Escape did not close the open zone"
sleep 0.3
grep -c "window: scene hub/Hub" "$LOG" | grep -qx 1 || fail "Escape with a zone open left the map"
xdotool key --window "$WIN" Escape
wait_log "window: scene hub/Hub" 10 2 || fail "Escape did not bring the hub back from the map"
sleep 0.5
card 1
wait_log "window: scene jewel/" 10 || fail "the jewel card did not open its game"
sleep 0.5
xdotool key --window "$WIN" Escape
wait_log "window: scene hub/Hub" 10 3 || fail "Escape in the jewel game did not go back to the hub"
kill -0 "$GPID" 2>/dev/null || fail "Escape in the jewel game ended the program"
stop

for run in 1 2; do
    start "seed$run" --record "$WORK/r$run.json"
    stop
    grep -q "\"replay\": \"gamebox --headless --scene hub/Hub --seed [0-9]* " "$WORK/r$run.json" ||
        fail "the recorded script names no seed: $(cat "$WORK/r$run.json")"
done
S1=$(sed -n 's/^ *"seed": \([0-9]*\).*/\1/p' "$WORK/r1.json")
S2=$(sed -n 's/^ *"seed": \([0-9]*\).*/\1/p' "$WORK/r2.json")
[ -n "$S1" ] && [ "$S1" != "$S2" ] || fail "two launches used the same seed ($S1, $S2)"
grep -q "window: seed $S1" "$WORK/log-seed1.txt" || fail "the log does not say the seed"
# The sound drivers as a player's machine has them (no dummy driver).
OUT="$WORK/refused.txt"
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$BIN" --data-dir "$WORK/data" --scene jewel/Rush --level 3 2>"$OUT"
STATUS=$?
[ "$STATUS" -eq 2 ] || fail "a refused option in a window ended with status $STATUS"
[ "$(wc -l <"$OUT")" -eq 1 ] || fail "a refused option printed more than its line: $(cat "$OUT")"
grep -q "^gamebox: --level: scene jewel/Rush does not take it" "$OUT" || fail "unexpected line: $(cat "$OUT")"
LOG="$WORK/log-sound.txt"
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$BIN" --data-dir "$WORK/data" 2>"$LOG" &
GPID=$!
sleep 2
stop
if grep -v "^audio: no sound device (.*); running silent$" "$LOG" | grep -q .; then
    fail "the window's terminal shows more than our own lines"
fi
echo "window faults: passed"
exit 0
