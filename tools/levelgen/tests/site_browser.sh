#!/bin/sh
# The site of a small report opened in headless Chromium: every picture and
# link of every page resolves. Skipped (77) where chromium is not installed.
#   site_browser.sh SOURCE_DIR LEVELGEN
set -u
src=$1 levelgen=$2
command -v chromium >/dev/null 2>&1 || { echo "site_browser: skipped: chromium is not installed"; exit 77; }
work=$(mktemp -d /tmp/site-browser.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$levelgen" report "$src/assets/puzzle/catalogue.json" --levels 1-4 --runs 3 --jobs 4 --frames 6000 \
  --out "$work/report" 2>"$work/log" || { cat "$work/log"; exit 1; }
"$levelgen" site "$work/report" "$src/assets/puzzle/catalogue.json" --out "$work/site" --jobs 4 2>"$work/log" ||
  { cat "$work/log"; exit 1; }
"$src/tools/site-check" "$work/site"
