#!/usr/bin/env bash
# The drawing studio from the games menu, headless: Animals, the third page, coloured with the
# crayon, the brush and the neon pencil and stamped, snapped and saved; the gallery shows the
# small picture in its slot, and a second run on the same data folder finds it again, opens it
# and deletes it. Screenshots of each screen on the way.
# Usage: drawing_gallery.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

rm -rf "$2"  # the output folder starts empty: the checks count what is saved
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/check.sh"
source "$(dirname "$0")/drawing_lib.sh"
data="$work/data"

size=1280x720
run() {  # name script
    run_headless GamesMenu "$2" "$out/$1.log" --size "$size" --seed 5 --seconds 60 --audio-log "$out/$1.audio"
}

# The page's layout, for the strokes.
printf 'at 1.5 dump-tree %s/page.txt\nat 1.6 quit\n' "$out" >"$out/layout.script"
"$bin" --headless --size "$size" --seconds 3 --data-dir "$work/layout" --scene DrawPaint \
    --script "$out/layout.script" >/dev/null 2>&1
tree="$out/page.txt"
check "the painting screen lays out" grep -q "/DrawArea \[" "$tree"

# First run: games menu, categories, Animals, the third page; colour, stamp, snap, save, back.
{
    echo "at 1.5 screenshot $out/menu.png"
    echo "at 1.6 tap-object GameButton0"
    echo "at 3.5 screenshot $out/categories.png"
    echo "at 3.6 tap-object CategoryButton"
    echo "at 5.8 screenshot $out/gallery.png"
    echo "at 5.9 tap-object Slot2"
    echo "at 8.0 screenshot $out/page.png"
    echo "at 8.1 tap $(centre_named "$tree" ToolButton 4)"
    stroke "$tree" 8.3 1.2 'a = s * 14; r = 0.02 + s * 0.12; u = 0.25 + r * cos(a) * 0.6; v = 0.7 + r * sin(a)'
    echo "at 9.8 tap $(centre_named "$tree" ToolSelector 3)"
    echo "at 10.0 tap $(centre_named "$tree" ToolButton 7)"
    stroke "$tree" 10.2 1.2 'u = 0.05 + s * 0.9; v = 0.12 + 0.04 * sin(s * 30)'
    echo "at 11.6 tap $(centre_named "$tree" ToolSelector 5)"
    echo "at 11.8 tap $(centre_named "$tree" ToolButton 1)"
    stroke "$tree" 12.0 1.0 'u = 0.55 + s * 0.35; v = 0.85 - s * 0.2'
    echo "at 13.2 tap-object StampButton"
    echo "at 14.0 tap-object StampButton0"
    echo "at 14.8 tap $(onpage "$tree" 0.15 0.3)"
    echo "at 15.1 tap $(onpage "$tree" 0.85 0.35)"
    echo "at 15.6 screenshot $out/coloured.png"
    echo "at 15.8 tap-object SnapshotButton"
    echo "at 16.05 tap-object SnapshotButton"
    echo "at 17.5 screenshot $out/snapshot.png"
    echo "at 17.6 tap-object SaveButton"
    echo "at 17.9 tap-object SaveButton"
    echo "at 18.4 screenshot $out/saved.png"
    echo "at 18.5 tap-object SnapShotClose"
    echo "at 19.2 tap-object BackButton"
    echo "at 21.5 screenshot $out/gallery-saved.png"
    echo "at 21.6 dump-tree $out/gallery-saved.txt"
    echo "at 21.7 quit"
} >"$out/first.script"
run first "$out/first.script"
check "first run ends cleanly" test $? -eq 0
for shot in menu categories gallery page coloured snapshot saved gallery-saved; do
    check "$shot screenshot" test -s "$out/$shot.png"
done
check "the studio opens on the category screen" grep -q "^scene: DrawingCategories" "$out/first.log"
check "Animals opens the gallery" grep -q "^scene: DrawingGallery" "$out/first.log"
check "the third page opens the painting screen" grep -q "^scene: DrawPaint" "$out/first.log"
check "the picture is saved" test -s "$data/Animals/Animals3.png"
check "the small picture is saved" test -s "$data/Animals/Animals3_mini.png"
check "nothing else is saved" test "$(ls "$data/Animals" | wc -l)" -eq 2
# The second press of each button came while the first was still at work.
check "one capture for two presses" test "$(grep -c "play draw_snapshot " "$out/first.audio")" -eq 1
check "one save for two presses" test "$(grep -c "play draw_saved " "$out/first.audio")" -eq 1
check "no failed save" test "$(grep -c "was not saved" "$out/first.log")" -eq 0

# Second run on the same data folder: the category and the gallery are remembered, the small
# picture is in its slot; open it, delete it, and the gallery shows the blank page again.
{
    echo "at 1.6 tap-object GameButton0"
    echo "at 3.6 tap-object CategoryButton"
    echo "at 5.8 screenshot $out/gallery-again.png"
    echo "at 5.9 tap-object Slot2"
    echo "at 8.0 screenshot $out/reopened.png"
    echo "at 8.1 tap-object DeleteButton"
    echo "at 8.9 screenshot $out/delete-ask.png"
    echo "at 9.0 tap-object ConfirmDelete"
    echo "at 9.8 screenshot $out/deleted.png"
    echo "at 9.9 tap-object BackButton"
    echo "at 12.0 screenshot $out/gallery-blank.png"
    echo "at 12.1 quit"
} >"$out/second.script"
run second "$out/second.script"
check "second run ends cleanly" test $? -eq 0
for shot in gallery-again reopened delete-ask deleted gallery-blank; do
    check "$shot screenshot" test -s "$out/$shot.png"
done
check "the saved picture reopens" grep -q "^scene: DrawPaint" "$out/second.log"
check "delete removes the picture" test ! -e "$data/Animals/Animals3.png"
check "delete removes the small picture" test ! -e "$data/Animals/Animals3_mini.png"
finish
