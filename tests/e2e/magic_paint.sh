#!/usr/bin/env bash
# Picks a magic-paint picture on the selection's second page, rubs the top half of its cover
# away and goes back, headless: the scenes follow each other, the top half of the picture shows
# its colours while the bottom half stays silver, and the selection reopens on the page of the
# choice. Screenshots (mid-rub with the sparkles, half revealed) are left in OUTPUT_DIR.
# Usage: magic_paint.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

run() { run_headless "$1" "$2" "$3" --seed 5 --seconds 40; }  # scene script log

# Mean saturation (0 to 1) of a region "X Y W H" of a picture.
saturation() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace HSL -channel G -separate \
        -format '%[fx:mean]' info:
}

# Where things are: the second page of the selection, and the picture on the scratch screen.
printf 'at 1.5 tap-object Next\nat 2.8 dump-tree %s/selection.txt\nat 2.9 quit\n' "$out" >"$out/look.script"
run MagicPaintSelection "$out/look.script" "$out/look.log"
slot=$(awk '$1 == "Canvas/SwipeArea/Viewport/Carrousel/Page/Slot1" { split($NF, r, /[=,]/); if (r[2] > 0 && r[2] < 1280) { print int(r[2] + r[4] / 2), int(r[3] + r[5] / 2); exit } }' "$out/selection.txt")
[ -n "$slot" ] || fail "no picture slot on the second page"
printf 'at 1.0 dump-tree %s/scratch.txt\nat 1.1 quit\n' "$out" >"$out/look2.script"
run MagicPaint "$out/look2.script" "$out/look2.log"
read -r px py pw ph <<<"$(rect "$out/scratch.txt" PictureCanvas/Picture)"
[ -n "${ph:-}" ] || fail "no picture in the scratch scene"

# The play: choose, wait for the scratch screen, rub rows over the top half, look, go back.
script=$out/play.script
{
    echo "at 1.5 tap-object Next"
    echo "at 2.6 tap $slot"
    t=5.0
    y=$((py + 20))
    while [ $y -le $((py + ph / 2 - 20)) ]; do
        echo "at $t drag $((px + 15)) $y $((px + pw - 15)) $((y + 10)) 0.7"
        t=$(later "$t" 0.8)
        y=$((y + 55))
    done
    echo "at 5.4 screenshot $out/rubbing.png"
    t=$(later "$t" 1.5)
    echo "at $t screenshot $out/half.png"
    echo "at $(later "$t" 0.1) tap-object BackButton"
    echo "at $(later "$t" 2.5) dump-tree $out/back.txt"
    echo "at $(later "$t" 2.6) quit"
} >"$script"
run MagicPaintSelection "$script" "$out/play.log"

scenes=$(grep '^scene: ' "$out/play.log" | tr '\n' ' ')
[[ $scenes == "scene: MagicPaintSelection scene: MagicPaint scene: MagicPaintSelection " ]] ||
    fail "scenes were: $scenes"
screenshots "$out" "" rubbing half
top=$(saturation "$out/half.png" $((px + 30)) $((py + 30)) $((pw - 60)) $((ph / 2 - 60)))
bottom=$(saturation "$out/half.png" $((px + 30)) $((py + ph / 2 + 60)) $((pw - 60)) $((ph / 2 - 90)))
# The silver cover is grey but for its tinted sparkles and the ink outlines over it.
awk -v t="$top" -v b="$bottom" 'BEGIN { exit !(t > b + 0.35) }' ||
    fail "top half saturation $top, bottom half $bottom: the rubbed half should be the colourful one"
# Back on the selection, the second page is the one in the window.
awk '$1 == "Canvas/SwipeArea/Viewport/Carrousel/Page" { n++; split($NF, r, /[=,]/); if (n == 2 && r[2] > 0 && r[2] < 640) found = 1 } END { exit !found }' \
    "$out/back.txt" || fail "the selection did not reopen on the page of the choice"
echo "magic_paint: picked, rubbed half the picture (saturation $top over $bottom) and came back"
