#!/bin/sh
# The program finds its assets wherever it runs from: the built program run
# from a foreign working directory, a copy of it elsewhere, and the program as
# `cmake --install` lays it out (PREFIX/bin, PREFIX/share/gamebox).
#   assets_anywhere.sh GAMEBOX_BINARY BUILD_DIR
set -e
BIN=${1:?usage: assets_anywhere.sh GAMEBOX_BINARY BUILD_DIR}
BUILD=${2:?usage: assets_anywhere.sh GAMEBOX_BINARY BUILD_DIR}
unset GAMEBOX_ASSETS
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/cwd" "$tmp/data"

# Runs the zone map headless from $tmp/cwd: every zone's description is read.
check() {
    if ! (cd "$tmp/cwd" && "$2" --headless --scene zonemap/Map --frames 3 --data-dir "$tmp/data" \
            --dump "$tmp/dump.json") 2>"$tmp/log"; then
        echo "$1: the run failed"; cat "$tmp/log"; exit 1
    fi
    if grep -q "cannot open" "$tmp/log"; then
        echo "$1: assets not found"; cat "$tmp/log"; exit 1
    fi
    if ! grep -q '"ZoneMap"' "$tmp/dump.json"; then
        echo "$1: no zones in the dump"; exit 1
    fi
    echo "$1: assets found"
}

check "built program" "$BIN"
cp "$BIN" "$tmp/gamebox-copy"
check "copied program" "$tmp/gamebox-copy"
cmake --install "$BUILD" --prefix "$tmp/prefix" >/dev/null
[ -f "$tmp/prefix/share/gamebox/zonemap/0.txt" ] || { echo "install: no assets under share/gamebox"; exit 1; }
check "installed program" "$tmp/prefix/bin/gamebox"
# The installed program reads share/gamebox, not the source tree.
rm -f "$tmp/prefix/share/gamebox/zonemap/0.txt"
(cd "$tmp/cwd" && "$tmp/prefix/bin/gamebox" --headless --scene zonemap/Map --frames 3 --data-dir "$tmp/data") 2>"$tmp/log" || true
grep -q "cannot open $tmp/prefix/share/gamebox/zonemap/0.txt" "$tmp/log" || { echo "installed program: does not read share/gamebox"; cat "$tmp/log"; exit 1; }
echo "installed program: reads share/gamebox"
