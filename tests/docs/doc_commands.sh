#!/bin/sh
# Runs every command the docs show on a line of its own starting with "$ "
# (README.md and docs/*.md), so that they stay true:
#   doc_commands.sh SOURCE_DIR BUILD_DIR
# The commands run in a scratch folder that links to every entry of the source
# tree, so build folders they make stay out of it. Configuring is done for
# real; `cmake --build` only checks that the folder has every target asked for
# and that -j has a number (nothing is compiled); a program of the tree under a
# build folder is taken from BUILD_DIR, which is also first on PATH.
# Commands that need a display (./play, gamebox without --headless or
# --list-scenes) and programs this build did not make are skipped with a note.
set -u
SRC=$(cd "${1:?usage: doc_commands.sh SOURCE_DIR BUILD_DIR}" && pwd)
BUILD=$(cd "${2:?usage: doc_commands.sh SOURCE_DIR BUILD_DIR}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/tree" "$tmp/home" "$tmp/bin"
REAL_CMAKE=$(command -v cmake)
cat > "$tmp/bin/cmake" <<WRAP
#!/bin/sh
[ "\$1" = --build ] || exec "$REAL_CMAKE" "\$@"
dir=\$2; shift 2
targets=""
while [ \$# -gt 0 ]; do
    case \$1 in
        --target|-t) targets="\$targets \$2"; shift ;;
        -j|--parallel) case \${2:-} in [0-9]*) shift ;; *) echo "cmake --build: -j without a number"; exit 1 ;; esac ;;
        --) break ;;
    esac
    shift
done
"$REAL_CMAKE" --build "\$dir" --target help > "\$dir/.targets" || exit 1
for t in \$targets; do
    grep -q "\\.\\.\\. \$t\\( \\|\$\\)" "\$dir/.targets" || { echo "cmake --build: no target \$t in \$dir"; exit 1; }
done
WRAP
chmod +x "$tmp/bin/cmake"
for e in "$SRC"/* "$SRC"/.[!.]*; do
    [ -e "$e" ] || continue
    case $(basename "$e") in build*|shots|.git) continue ;; esac
    ln -s "$e" "$tmp/tree/$(basename "$e")"
done

for doc in "$SRC"/README.md "$SRC"/docs/*.md; do
    name=${doc#"$SRC"/}
    grep -n '^[[:space:]]*\$ ' "$doc" | while IFS= read -r line; do
        n=${line%%:*}
        cmd=$(printf '%s\n' "${line#*:}" | sed 's/^[[:space:]]*\$ //')
        case " $cmd" in
            *" ./play"*|*" ./test"*) echo "$name:$n: skipped (builds and runs everything): $cmd"; continue ;;
        esac
        first=${cmd%% *}
        if [ "${first##*/}" = gamebox ] &&
           ! printf '%s' "$cmd" | grep -q -- '--headless\|--list-scenes\|--help'; then
            echo "$name:$n: skipped (needs a display): $cmd"; continue
        fi
        # Programs of the tree under a build folder the dry build left empty come from BUILD_DIR.
        run=$(printf '%s' "$cmd" | sed -E 's#(\./)?build[A-Za-z0-9_-]*/(gamebox[A-Za-z0-9_]*)#'"$BUILD"'/\2#g')
        prog=$(printf '%s' "$run" | grep -o "$BUILD/gamebox[A-Za-z0-9_]*" | head -1)
        if [ -n "$prog" ] && [ ! -x "$prog" ]; then
            echo "$name:$n: skipped ($(basename "$prog") is not part of this build): $cmd"; continue
        fi
        out=$( (cd "$tmp/tree" && HOME="$tmp/home" PATH="$tmp/bin:$BUILD:$PATH" \
                XDG_DATA_HOME="$tmp/home/data" sh -c "$run") 2>&1 )
        status=$?
        if [ $status -ne 0 ]; then
            echo "$name:$n: FAILED (status $status): $cmd"
            printf '%s\n' "$out" | tail -15
            echo fail >> "$tmp/failed"
        else
            echo "$name:$n: ok: $cmd"
        fi
    done
done
[ ! -f "$tmp/failed" ] || { echo "doc commands: $(wc -l < "$tmp/failed") failed"; exit 1; }
echo "doc commands: all passed"
