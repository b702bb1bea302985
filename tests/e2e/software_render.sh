#!/usr/bin/env bash
# Every scene drawn for a few frames with SDL's software renderer, the path of a machine
# without OpenGL: each run ends cleanly and its screenshot shows something.
# Usage: software_render.sh ZORVANI_BINARY
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
export SDL_RENDER_DRIVER=software

renders() {  # renders SCENE: a clean run on the software renderer with a non-empty picture
    local scene=$1
    "$bin" --headless --verbose --render --scene "$scene" --seconds 0.3 --seed 1 --data-dir "$work/data" \
        --cache-dir "$work/cache" --screenshot "$work/$scene.png" >/dev/null 2>"$work/$scene.err" ||
        { tail -n 3 "$work/$scene.err" >&2; return 1; }
    grep -q "software renderer" "$work/$scene.err" && [[ $(stat -c %s "$work/$scene.png") -gt 1000 ]]
}

mapfile -t scenes < <("$bin" --list-scenes)
check "scenes listed" test "${#scenes[@]}" -gt 0
for scene in "${scenes[@]}"; do
    check "$scene on the software renderer" renders "$scene"
done
finish
