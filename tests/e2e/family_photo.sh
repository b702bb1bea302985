#!/usr/bin/env bash
# A family photo from pick to puzzle and away again, headless: the puzzle modes, the jigsaw, the
# easiest board, the family tab, the gallery (the script's photo stands in for the chooser), the
# cropper confirmed, the new picture chosen and its jigsaw solved at the places a tree dump shows,
# the win panel closed, and the picture deleted on the picture screen. Each run repeats the one
# before it (same seed, same taps) and goes a step further.
# Usage: family_photo.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

# A photo with something to see in every corner, as JPEG like a phone's.
convert -size 1600x1200 gradient:'#ff9a3c'-'#4fa8e8' -fill '#7cc84a' -draw 'circle 500,700 500,1050' \
    -fill '#ffd23f' -draw 'circle 1250,300 1250,450' -quality 90 "$work/photo.jpg"
export ZORVANI_SCRIPT_PHOTO="$work/photo.jpg"

run() {  # script log: every run starts from the same fresh data folder
    rm -rf "$work/data" "$work/cache"
    run_headless PuzzleModes "$1" "$2" --seed 5 --seconds 60
}

steps() {  # to the family tab with the photo kept; ends by 8.6 s
    echo "at 1.5 tap-object ModeJigsaw"
    echo "at 4.2 tap-object Level4"
    echo "at 4.8 tap-object TabFamily"
    echo "at 6.0 tap-object SearchPicture"
    echo "at 7.0 screenshot $out/cropper.png"
    echo "at 7.2 tap-object CropConfirm"
}

# Step 1: the photo is kept and shown in the row.
{ steps; echo "at 9.0 screenshot $out/row.png"; echo "at 9.1 dump-tree $out/row.txt"; echo "at 9.2 quit"; } >"$out/1.script"
run "$out/1.script" "$out/1.log"
grep -q "the script's photo is" "$out/1.log" || fail "the gallery was not asked"
grep -q "/Custom0.png " "$out/row.txt" || fail "the new picture is not in the row"

# Step 2: the picture opens its jigsaw; the dump after the deal gives the panel's order.
{ steps; echo "at 9.0 tap-object Custom0.png"; echo "at 15.5 screenshot $out/dealt.png"; echo "at 15.6 dump-tree $out/jigsaw.txt"; echo "at 15.7 quit"; } >"$out/2.script"
run "$out/2.script" "$out/2.log"
grep -q "scene: PuzzleJigsaw" "$out/2.log" || fail "the jigsaw did not open"
mapfile -t order < <(jigsaw_order "$out/jigsaw.txt")
[ ${#order[@]} -eq 4 ] || fail "the easiest board dealt ${#order[@]} pieces, not 4"
board=$(rect "$out/jigsaw.txt" Canvas/Board)
[ -n "$board" ] || fail "no board in the dump"
spot0=$(centre_named "$out/jigsaw.txt" PickContent/Spot0)

# Step 3: every piece home, the win closed, and the picture deleted on the picture screen.
{
    steps
    echo "at 9.0 tap-object Custom0.png"
    t=16.0
    for piece in "${order[@]}"; do
        echo "at $t drag $spot0 $(jigsaw_slot "$board" "$piece" 2) 0.6"
        t=$(later "$t" 1.3)
    done
    t=$(later "$t" 0.6)
    echo "at $t screenshot $out/solved.png"
    t=$(later "$t" 3.4)
    echo "at $t screenshot $out/win.png"
    t=$(later "$t" 0.3)
    echo "at $t tap-object CloseButton"
    t=$(later "$t" 2.5)
    echo "at $t tap-object TabFamily"
    t=$(later "$t" 1.8)
    echo "at $t screenshot $out/before-delete.png"
    echo "at $t tap-object DeletePicture"
    t=$(later "$t" 1.2)
    echo "at $t screenshot $out/after-delete.png"
    echo "at $t dump-tree $out/after.txt"
    echo "at $(later "$t" 0.1) quit"
} >"$out/3.script"
run "$out/3.script" "$out/3.log"
seen=$(grep '^scene: ' "$out/3.log" | tr '\n' ' ')
[[ $seen == *"scene: PuzzleJigsaw scene: PuzzleSelection "* ]] || fail "scenes were: $seen"
if grep -q "/Custom0.png " "$out/after.txt"; then fail "the deleted picture is still in the row"; fi
[ ! -e "$work/data/PuzzlesPictures/Custom0.png" ] || fail "the deleted picture's file is still there"
screenshots "$out" "" cropper row dealt solved win before-delete after-delete
echo "family_photo: the photo was kept, played as a jigsaw, won and deleted"
