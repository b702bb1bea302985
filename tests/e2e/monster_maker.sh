#!/usr/bin/env bash
# Makes a monster from every category in the real program, headless: from the gallery to the
# maker, a part of each category, size changes, a part thrown in the trash, the save, the
# viewer, back to the gallery where the new monster is found, then deleted. Screenshots go to
# the output folder.
# Usage: monster_maker.sh ZORVANI_BINARY OUTPUT_DIR [WxH]
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
size=${3:-1280x720}

# Screen pixels (top-left origin) of a canvas point (centre origin, y up): the canvas fits the
# 1280 x 720 layout into the screen.
read -r w h <<<"${size/x/ }"
px() {
    awk -v w="$w" -v h="$h" -v x="$1" -v y="$2" 'BEGIN { s = w / 1280 < h / 720 ? w / 1280 : h / 720; printf "%d %d", w / 2 + x * s, h / 2 - y * s }'
}

bow=$(px -85 -116)
trash=$(px -560 -215)
script="$out/make.script"
cat >"$script" <<SCRIPT
at 1.8 tap-object NewMonsterButton
at 3.0 tap-object CategoryBackgrounds
at 3.8 tap-object PartButton2
at 4.2 tap-object CategoryBody
at 5.0 tap-object PartsDown
at 5.5 tap-object PartButton4
at 5.6 tap-object CategoryEyes
at 6.4 tap-object PartButton1
at 7.0 tap-object CategoryMouth
at 7.8 tap-object PartButton2
at 8.4 tap-object CategoryAccessory
at 9.2 tap-object PartButton0
at 9.3 tap-object PartsDown
at 9.45 tap-object PartsDown
at 9.6 tap-object PartsDown
at 10.1 tap-object PartButton10
at 10.6 dump-tree $out/monster-before.txt
at 10.7 screenshot $out/monster.png
at 11.0 tap-object Part
at 11.4 screenshot $out/bigger.png
at 11.6 tap-object Part
at 12.0 tap-object Part
at 12.6 drag $bow $trash 0.8
at 14.0 dump-tree $out/monster-after.txt
at 14.1 screenshot $out/trashed.png
at 14.5 tap-object SaveButton
at 16.0 screenshot $out/viewer.png
at 16.1 dump-tree $out/viewer.txt
at 16.5 tap-object BackButton
at 18.5 screenshot $out/gallery.png
at 18.6 dump-tree $out/gallery.txt
at 19.0 tap-object MonsterButton
at 20.0 tap-object DeleteButton
at 21.5 dump-tree $out/gallery-after.txt
at 21.6 quit
SCRIPT
run_headless MonsterMakerSelection "$script" "$out/run.log" --seed 7 --seconds 30 --size "$size" ||
    fail "the run failed (see $out/run.log)"

grep -q "scene: MonsterMakerGame" "$out/run.log" || fail "the maker did not open"
accessories() { grep -c "AccessoryLayer/Part " "$1" || true; }
[ "$(accessories "$out/monster-before.txt")" -eq 2 ] || fail "two accessories were not worn"
[ "$(accessories "$out/monster-after.txt")" -eq 1 ] || fail "the bow did not go in the trash"
for layer in BodyLayer EyesLayer MouthLayer; do
    grep -q "$layer/Part " "$out/monster-after.txt" || fail "no part on $layer"
done
grep -q "scene: MonsterMakerDisplay" "$out/run.log" || fail "saving did not open the viewer"
grep -q "ViewerFrame/MonsterPicture " "$out/viewer.txt" || fail "the viewer shows no monster"
grep -q "/MonsterButton " "$out/gallery.txt" || fail "the gallery does not show the new monster"
if grep -q "/MonsterButton " "$out/gallery-after.txt"; then fail "the deleted monster is still listed"; fi
[ -z "$(ls -A "$work/data/MonsterMaker" 2>/dev/null)" ] || fail "the monster file was not deleted"
grep -q "Analytics: Monster maker played" "$out/run.log" || fail "no play time for the maker"
# A family photo as the background: the photo entry, the cropper, the photo behind the monster.
photo=${ZORVANI_ASSETS:-$(dirname "$bin")/assets}/Games/Puzzles/Pictures/Farm.png
if [ -f "$photo" ]; then
    cat >"$out/photo.script" <<SCRIPT
at 0.8 tap-object CategoryBackgrounds
at 1.6 tap-object PartButton0
at 2.6 screenshot $out/cropper.png
at 2.8 tap-object CropConfirm
at 3.6 tap-object CategoryBody
at 4.4 tap-object PartButton1
at 5.0 screenshot $out/photo-background.png
at 5.1 dump-tree $out/photo.txt
at 5.2 quit
SCRIPT
    ZORVANI_SCRIPT_PHOTO=$photo "$bin" --headless --verbose --seconds 10 --size "$size" \
        --data-dir "$work/photo" --cache-dir "$work/cache" --scene MonsterMakerGame \
        --script "$out/photo.script" >"$out/photo.log" 2>&1 || fail "the photo run failed"
    grep -q "CroppedPicture\|BodyLayer/Part " "$out/photo.txt" || fail "no monster over the photo"
    if grep -q "CropConfirm" "$out/photo.txt"; then fail "the cropper did not close"; fi
fi
echo "monster_maker: a monster made, saved, found and deleted at $size"
