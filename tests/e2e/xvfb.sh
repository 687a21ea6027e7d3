# Sourced by the window scripts: checks for Xvfb and xdotool, starts Xvfb on
# a free display and sets WORK (a scratch folder), XPID, GPID (the script's
# gamebox, for the cleanup) and DISPLAY. Exits 77 (skipped) when it cannot.
#
#   NAME="window e2e"; . "$(dirname "$0")/xvfb.sh"
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$NAME: skipped: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
XPID=""
GPID=""
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A free display number; Xvfb tells us it is ready by writing it to the fd.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 800x1400x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 50); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XPID" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$WORK/display" ]; then
    echo "$NAME: skipped: Xvfb could not start: $(tail -1 "$WORK/xvfb.log")"
    exit 77
fi
export DISPLAY=":$(head -1 "$WORK/display")"
