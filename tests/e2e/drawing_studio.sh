#!/usr/bin/env bash
# Draws a picture in the free drawing page, headless, at 1280x720 and 2400x1080: a crayon sun
# spiral, brush grass that drips, a neon zigzag, stamps placed, grown and one erased, two pencil
# scribbles taken back with undo. A first run dumps the page's layout; the second plays the
# drawing from it, taking screenshots on the way.
# Usage: drawing_studio.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/drawing_lib.sh"

draw() {  # size
    local size=$1 dir="$out/$1"
    mkdir -p "$dir"
    printf 'at 1.5 dump-tree %s/page.txt\nat 1.6 quit\n' "$dir" >"$dir/open.script"
    "$bin" --headless --size "$size" --seed 3 --seconds 5 --data-dir "$work/$size" \
        --scene DrawFree --script "$dir/open.script" >"$dir/open.log" 2>&1
    local tree="$dir/page.txt"
    check "$size: the page opens" grep -q "DrawArea" "$tree"
    {
        # Crayon (the first tool) in yellow: a sun spiral in the top right corner.
        echo "at 1.4 tap $(centre_named "$tree" ToolButton 4)"
        stroke "$tree" 1.6 2.4 'a = s * 18; r = 0.02 + s * 0.16; u = 0.8 + r * cos(a) * 0.6; v = 0.75 + r * sin(a)'
        echo "at 4.2 screenshot $dir/sun.png"
        # The brush in green: wavy grass along the bottom, left to drip.
        echo "at 4.4 tap $(centre_named "$tree" ToolSelector 3)"
        echo "at 4.6 tap $(centre_named "$tree" ToolButton 7)"
        stroke "$tree" 4.8 2.2 'u = 0.05 + s * 0.9; v = 0.16 + 0.05 * sin(s * 40)'
        echo "at 8.0 screenshot $dir/grass.png"
        # The neon crayon in red: a zigzag across the sky.
        echo "at 8.2 tap $(centre_named "$tree" ToolSelector 4)"
        echo "at 8.4 tap $(centre_named "$tree" ToolButton 1)"
        stroke "$tree" 8.6 1.6 'u = 0.08 + s * 0.6; k = s * 6 - int(s * 6); v = 0.5 + (k < 0.5 ? k : 1 - k) * 0.3'
        echo "at 10.4 screenshot $dir/neon.png"
        # Stamps: pick the first, place three, grow one twice, erase another.
        echo "at 10.6 tap-object StampButton"
        echo "at 11.4 tap-object StampButton0"
        echo "at 12.2 tap $(onpage "$tree" 0.25 0.35)"
        echo "at 12.5 tap $(onpage "$tree" 0.5 0.3)"
        echo "at 12.8 tap $(onpage "$tree" 0.72 0.38)"
        echo "at 13.2 tap $(onpage "$tree" 0.25 0.35)"
        echo "at 13.5 tap $(onpage "$tree" 0.25 0.35)"
        echo "at 13.9 screenshot $dir/stamps.png"
        echo "at 14.0 tap-object EraserButton"
        echo "at 14.3 tap $(onpage "$tree" 0.5 0.3)"
        # Two pencil scribbles, then both taken back.
        echo "at 14.8 tap $(centre_named "$tree" ToolSelector 2)"
        echo "at 15.0 tap $(centre_named "$tree" ToolButton 2)"
        stroke "$tree" 15.2 0.5 'u = 0.3 + s * 0.3; v = 0.6 + s * 0.1'
        stroke "$tree" 16.0 0.5 'u = 0.6 - s * 0.3; v = 0.7 - s * 0.1'
        echo "at 16.7 screenshot $dir/scribbles.png"
        echo "at 16.9 tap-object UndoButton"
        echo "at 17.3 tap-object UndoButton"
        echo "at 18.0 screenshot $dir/picture.png"
        echo "at 18.1 quit"
    } >"$dir/draw.script"
    "$bin" --headless --verbose --size "$size" --seed 3 --seconds 25 --data-dir "$work/$size" \
        --scene DrawFree --script "$dir/draw.script" >"$dir/draw.log" 2>&1
    check "$size: the drawing run ends cleanly" test $? -eq 0
    for shot in sun grass neon stamps scribbles picture; do
        check "$size: $shot screenshot" test -s "$dir/$shot.png"
    done
    # With a stamp set, the stamps were placed, grown and one erased.
    if ! grep -q "Stamps: no set" "$dir/draw.log"; then
        check "$size: stamps placed" test "$(grep -c '^Stamp$' "$dir/draw.log")" -ge 3
        check "$size: a stamp grew" grep -q "Stamp clicked" "$dir/draw.log"
    fi
}

draw 1280x720
draw 2400x1080
finish
