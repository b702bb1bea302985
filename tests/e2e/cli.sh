#!/usr/bin/env bash
# End-to-end checks of the zorvani program's command line and headless runs.
# Usage: cli.sh ZORVANI_BINARY
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
run() { "$bin" --data-dir "$work/data" --cache-dir "$work/cache" "$@"; }

# --help and --version succeed and say something.
run --help >"$work/help.txt" 2>&1
check "--help exits 0" test $? -eq 0
check "--help lists --headless" grep -q -- "--headless" "$work/help.txt"
run --version >"$work/version.txt"
check "--version names the program" grep -q "^zorvani " "$work/version.txt"

# Usage errors: exit 2 and one line on standard error.
usage_error() {  # usage_error EXPECTED_TEXT ARGS...
    local expected=$1
    shift
    # A usage error comes at once; the time limit turns a run that never ends into a failure.
    timeout 60 "$bin" --data-dir "$work/data" --cache-dir "$work/cache" "$@" >/dev/null 2>"$work/err.txt"
    local status=$?
    [[ $status -eq 2 ]] && [[ $(wc -l <"$work/err.txt") -eq 1 ]] && grep -q -- "$expected" "$work/err.txt"
}
check "unknown option" usage_error "unknown option: --bogus" --bogus
check "unknown scene" usage_error "unknown scene: Nowhere" --headless --scene Nowhere
check "missing script" usage_error "cannot read script" --headless --script "$work/none.txt"
printf 'at 0.5 tap 10 10\nat 1 explode\n' >"$work/bad.txt"
check "bad script line" usage_error "line 2: unknown command: explode" --headless --script "$work/bad.txt"

# --list-scenes prints the scenes, one a line, the start scene among them.
run --list-scenes >"$work/scenes.txt"
check "--list-scenes has Splash" grep -qx "Splash" "$work/scenes.txt"

# A headless run prints its scene loads, takes scripted screenshots and dumps the tree.
cat >"$work/script.txt" <<SCRIPT
at 1.0 screenshot $work/shot.png
at 1.1 dump-tree $work/tree.txt
at 1.5 quit
SCRIPT
run --headless --seconds 5 --script "$work/script.txt" >"$work/out.txt"
check "headless run exits 0" test $? -eq 0
check "prints the first scene" grep -qx "scene: Splash" "$work/out.txt"
check "script quit ends before the main menu" bash -c "! grep -q 'scene: MainMenu' '$work/out.txt'"
check "screenshot is a PNG" bash -c "head -c 8 '$work/shot.png' | od -An -c | grep -q 'P   N   G'"
check "dump names the scene" grep -qx "scene: Splash" "$work/tree.txt"
check "dump lists components" grep -q "\[Transform\|\[RectTransform" "$work/tree.txt"

# Left alone, the splash hands over to the main menu through the fade.
run --headless --seconds 6 >"$work/flow.txt"
check "splash then main menu" diff <(printf 'scene: Splash\nscene: MainMenu\n') "$work/flow.txt"

# A release is judged where it happened, even when the pointer moves on in the same frame.
cat >"$work/click.txt" <<SCRIPT
at 1.5 tap-object AcceptButton
at 2.0 down 640 400
at 2.1 up 640 400
at 2.1 move 1200 700
at 3.5 quit
SCRIPT
run --headless --scene MainMenu --seconds 5 --script "$work/click.txt" >"$work/click-out.txt" 2>/dev/null
check "a click whose release is followed by a move still plays" grep -qx "scene: GamesMenu" "$work/click-out.txt"

# Output paths: what is already at the path decides. A device or FIFO is written in place (a
# rename would replace it with a plain file), a symbolic link is refused, "-" is standard output.
mkdir -p "$work/out"
if mknod "$work/out/null" c 1 3 2>/dev/null; then
    run --headless --seconds 1 --dump-tree "$work/out/null" >/dev/null 2>&1
    check "a device stays a device" test -c "$work/out/null"
fi
mkfifo "$work/out/fifo"
# A time limit on the reader, so a FIFO replaced by a file fails the check instead of hanging.
timeout 20 cat "$work/out/fifo" >"$work/out/from-fifo.txt" &
reader=$!
run --headless --seconds 1 --dump-tree "$work/out/fifo" >/dev/null 2>&1
wait $reader
check "a FIFO stays a FIFO" test -p "$work/out/fifo"
check "a FIFO gets the tree" grep -qx "scene: Splash" "$work/out/from-fifo.txt"
echo mine >"$work/out/target.txt"
ln -s "$work/out/target.txt" "$work/out/link.txt"
run --headless --seconds 1 --dump-tree "$work/out/link.txt" >/dev/null 2>"$work/out/link.err"
check "a refused path fails the run" test $? -eq 1
check "a link stays a link" test -L "$work/out/link.txt"
check "a link's target is untouched" grep -qx mine "$work/out/target.txt"
check "a refused link is said on the terminal" grep -q "refusing to write $work/out/link.txt: it is a symbolic link" "$work/out/link.err"
run --headless --seconds 1 --dump-tree - --screenshot "$work/out/shot.png" >"$work/out/stdout.txt" 2>/dev/null
check "--dump-tree - writes to standard output" grep -q "^Canvas" "$work/out/stdout.txt"
check "no file named -" test ! -e ./-

# --seconds must be a duration the game clock reaches.
check "--seconds nan" usage_error "bad value for --seconds: nan" --headless --seconds nan
check "--seconds 1e30" usage_error "longer than a run can last" --headless --seconds 1e30

# A scripted run starts no outside program: passing the parental gate in front of the privacy
# page (its numbers are fixed by the seed) only notes the address in the log.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "xdg-open $*" >>"%s/external.txt"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
cat >"$work/gate.txt" <<SCRIPT
at 6.0 tap 517 404
at 7.0 tap-object Key5
at 7.3 tap-object Key2
at 7.6 tap-object Key6
at 8.5 quit
SCRIPT
PATH="$work/bin:$PATH" "$bin" --data-dir "$work/gate-data" --cache-dir "$work/cache" --headless \
    --seed 1 --lang English --seconds 10 --script "$work/gate.txt" >/dev/null 2>&1
sleep 0.3
check "the gate was passed" grep -q "Opening link" "$work/gate-data/zorvani.log"
check "the address is noted" grep -q "automated run, would have opened https://" "$work/gate-data/zorvani.log"
check "no outside program started" test ! -e "$work/external.txt"

# The terminal gets what a user can act on; the log file gets every line, --verbose shows all.
run --headless --seconds 6 >/dev/null 2>"$work/quiet.err"
check "diagnostic lines stay off the terminal" bash -c "! grep -q 'Ads: opportunity' '$work/quiet.err'"
check "diagnostic lines are in the log file" grep -q "Ads: opportunity" "$work/data/zorvani.log"
run --headless --seconds 6 --verbose >/dev/null 2>"$work/verbose.err"
check "--verbose shows them" grep -q "Ads: opportunity" "$work/verbose.err"

# A run writes only to its data and cache folders: nothing under a fresh HOME, and the GL
# driver's shader cache (when it keeps one) goes to the cache folder.
mkdir -p "$work/home"
env -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME -u MESA_SHADER_CACHE_DIR \
    -u MESA_GLSL_CACHE_DIR -u MESA_SHADER_CACHE_DISABLE -u MESA_GLSL_CACHE_DISABLE HOME="$work/home" \
    "$bin" --data-dir "$work/home-data" --cache-dir "$work/home-cache" --headless --seconds 1 \
    --screenshot "$work/home-shot.png" >/dev/null 2>"$work/home.err"
check "nothing written under HOME" test -z "$(find "$work/home" -mindepth 1)"
# Mesa finds the home folder in the password entry, not in HOME, so only this shows it.
if grep -qs "opengl renderer" "$work/home-data/zorvani.log" "$work/home.err" &&
    ldconfig -p 2>/dev/null | grep -q libEGL_mesa; then
    check "the GL driver cache lives in the cache folder" test -d "$work/home-cache/mesa_shader_cache"
fi

# Without --headless and without a display: one clear line and status 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$work/data" --cache-dir "$work/cache" >/dev/null 2>"$work/nodisplay.txt"
check "no display exits 1" test $? -eq 1
check "no display says how to run headless" grep -q -- "--headless" "$work/nodisplay.txt"

finish
