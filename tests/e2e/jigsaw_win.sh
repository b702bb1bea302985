#!/usr/bin/env bash
# Plays the jigsaw from the games menu to the win and back, headless: games menu, the puzzle
# card, the jigsaw mode, the middle difficulty and a picture on the second page, then every
# piece from the pick panel onto its slot at the places a tree dump shows, the win panel closed,
# and back on the picture screen. Each run repeats the one before it (same seed, same taps) and
# goes a step further, so the places found in one dump hold in the next run.
# Usage: jigsaw_win.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

run() {  # script log: each run starts from a fresh data folder, as the menu remembers its page
    rm -rf "$work/data" "$work/cache"
    run_headless GamesMenu "$1" "$2" --seed 11 --seconds 60
}

# The puzzle card's page and place: the menu lists the games whose scene is registered.
scenes=$("$bin" --list-scenes)
index=0 found=-1
for entry in $(grep -o '"Games/Menu/[A-Za-z]*"' "${ZORVANI_ASSETS}/Games/Menu/GamesMenu.json" | tr -d '"'); do
    main=$(grep -o '"MainScene": *"[A-Za-z0-9]*"' "${ZORVANI_ASSETS}/$entry.json" | sed 's/.*"\([A-Za-z0-9]*\)"$/\1/')
    grep -qx "$main" <<<"$scenes" || continue
    [ "$main" = PuzzleModes ] && found=$index
    index=$((index + 1))
done
[ $found -ge 0 ] || fail "the games menu shows no puzzle card"
per=$(grep -o '"GamesPerPage": *[0-9]*' "${ZORVANI_ASSETS}/Games/Menu/GamesMenu.json" | grep -o '[0-9]*$')
page=$((found / per)) slot=$((found % per))

# Step 1: to the picture screen, on its second page.
steps() {  # the taps up to the picture screen's second page; ends at 7.0 s
    local t=1.5 i
    for ((i = 0; i < page; i++)); do echo "at $t tap-object Next"; t=$(later "$t" 0.8); done
    echo "at 3.0 tap-object GameButton$slot"
    echo "at 4.6 tap-object ModeJigsaw"
    echo "at 7.6 tap-object Level9"
    echo "at 8.4 tap-object Next"
}
{ steps; echo "at 9.6 screenshot $out/pictures.png"; echo "at 9.7 dump-tree $out/pictures.txt"; echo "at 9.8 quit"; } >"$out/1.script"
run "$out/1.script" "$out/1.log"
grep -q "scene: PuzzleSelection" "$out/1.log" || fail "the picture screen did not open: $(grep '^scene' "$out/1.log" | tr '\n' ' ')"
picture=$(centre "$out/pictures.txt" "Canvas/SafeArea/DefaultPictures/PageArea/Carrousel/Page1/Picture1")
[ -n "$picture" ] || picture=$(centre_named "$out/pictures.txt" Page1/Picture1)
[ -n "$picture" ] || fail "no second page of pictures in the dump"

# Step 2: the picture opens the jigsaw; the dump after the deal gives the panel's order.
{ steps; echo "at 9.6 tap $picture"; echo "at 16.5 screenshot $out/dealt.png"; echo "at 16.6 dump-tree $out/jigsaw.txt"; echo "at 16.7 quit"; } >"$out/2.script"
run "$out/2.script" "$out/2.log"
grep -q "scene: PuzzleJigsaw" "$out/2.log" || fail "the jigsaw did not open"
grep -q "Button 7 Clicked" "$out/2.log" || fail "the picture chosen was not the eighth"
mapfile -t order < <(jigsaw_order "$out/jigsaw.txt")
[ ${#order[@]} -eq 9 ] || fail "the middle difficulty dealt ${#order[@]} pieces, not 9"
board=$(rect "$out/jigsaw.txt" Canvas/Board)
[ -n "$board" ] || fail "no board in the dump"
spot0=$(centre_named "$out/jigsaw.txt" PickContent/Spot0)

# Step 3: every piece from the first spot to its slot, one wrong drop first.
{
    steps
    echo "at 9.6 tap $picture"
    t=17.0
    echo "at $t drag $spot0 640 700 0.6"
    t=$(later "$t" 1.4)
    i=0
    for piece in "${order[@]}"; do
        echo "at $t drag $spot0 $(jigsaw_slot "$board" "$piece" 3) 0.6"
        t=$(later "$t" 1.3)
        i=$((i + 1))
        [ $i -eq 4 ] && echo "at $t screenshot $out/half.png"
    done
    t=$(later "$t" 0.6)
    echo "at $t screenshot $out/solved.png"
    echo "at $t dump-tree $out/solved.txt"
    t=$(later "$t" 3.4)
    echo "at $t screenshot $out/win.png"
    t=$(later "$t" 0.3)
    echo "at $t tap-object CloseButton"
    t=$(later "$t" 2.5)
    echo "at $t screenshot $out/back.png"
    echo "at $(later "$t" 0.1) quit"
} >"$out/3.script"
run "$out/3.script" "$out/3.log"
scenes_seen=$(grep '^scene: ' "$out/3.log" | tr '\n' ' ')
[[ $scenes_seen == *"scene: PuzzleJigsaw scene: PuzzleSelection "* ]] || fail "scenes were: $scenes_seen"
grep -q "Analytics: Puzzles played for" "$out/3.log" || fail "no play time for the puzzles"
if grep -q "PickContent/Spot[0-9]*/Piece" "$out/solved.txt"; then fail "pieces are left in the panel"; fi
screenshots "$out" "" pictures dealt half solved win back
echo "jigsaw_win: the jigsaw was solved and left for the picture screen"
