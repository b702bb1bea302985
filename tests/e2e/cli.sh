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
    run "$@" >/dev/null 2>"$work/err.txt"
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

# Without --headless and without a display: one clear line and status 1.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$work/data" --cache-dir "$work/cache" >/dev/null 2>"$work/nodisplay.txt"
check "no display exits 1" test $? -eq 1
check "no display says how to run headless" grep -q -- "--headless" "$work/nodisplay.txt"

finish
