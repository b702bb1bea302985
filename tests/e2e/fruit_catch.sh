#!/usr/bin/env bash
# Plays the fruit-catch game headless: one round to the win, moving the basket under the round's
# fruit as the object tree shows it, and one round where the worm is caught and eats the catch.
# Fruit fall at random (seeded), so each move is planned from a dump of a replay up to that
# moment: the same seed and the same taps so far give the same fruit.
# Usage: fruit_catch.sh ZORVANI_BINARY OUTPUT_DIR [WxH for the extra screenshots]
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
wide=${3:-2400x1080}
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT

# Replays the taps so far on a fresh data folder and dumps the tree at time $2.
# Args: name time [extra script lines...]
replay() {
    local name=$1 t=$2 dir="$work/$1"
    shift 2
    rm -rf "$dir" && mkdir -p "$dir"
    {
        cat "$out/$name.taps" 2>/dev/null || true
        printf '%s\n' "$@"
        echo "at $t dump-tree $dir/tree.txt"
        echo "at $(later "$t" 0.02) quit"
    } >"$dir/script"
    "$bin" --headless --verbose --seed 11 --seconds 200 --data-dir "$dir/data" --cache-dir "$dir/cache" \
        --scene FruitCatch --script "$dir/script" >"$dir/log" 2>&1 || fail "$name: the run failed"
}

# "X Y" of the lowest falling object named $2 still high enough to be caught, or nothing.
target() {
    awk -v kind="$2" '$1 == "Canvas/Playfield/Fruits/" kind {
        split($NF, r, /[=,]/); x = r[2] + r[4] / 2; y = r[3] + r[5] / 2
        if (y < 400 && y > best) { best = y; bx = x }
    } END { if (best > 0) print int(bx), int(best) }' "$1"
}

count() {  # dump, path prefix: active objects under it
    grep -c "^$2" "$1" || true
}

# Chases objects named $2 from time $3 until `until` (a shell test on the tree) holds.
# Writes every tap it keeps into $out/$1.taps and leaves the last time in $next.
chase() {
    local name=$1 kind=$2 t=$3 cond=$4 tries=0 at
    while :; do
        replay "$name" "$t"
        if eval "$cond"; then next=$t; return 0; fi
        tries=$((tries + 1))
        [ $tries -le 160 ] || fail "$name: gave up at $t s"
        at=$(target "$work/$name/tree.txt" "$kind")
        if [ -n "$at" ]; then
            read -r x _ <<<"$at"
            echo "at $(later "$t" 0.02) tap $x 380" >>"$out/$name.taps"
            t=$(later "$t" 0.9)
        else
            t=$(later "$t" 0.4)
        fi
    done
}

tree() { echo "$work/$1/tree.txt"; }

# --- a round to the win: the first round of a fresh data folder asks for the banana ---
: >"$out/win.taps"
chase win Banana 5.0 'grep -q "/CloseButton " "$(tree win)"'
won=$next
replay win "$won" "at $(later "$won" -0.5) screenshot $out/win-1280.png"
grep -q "/CloseButton " "$(tree win)" || fail "win: the win panel did not open"
# Closing the panel starts the next round, which asks for the apple.
replay win "$(later "$won" 6.8)" \
    "at $(later "$won" 1.5) tap-object CloseButton" \
    "at $(later "$won" 6.7) screenshot $out/next-round-1280.png"
grep -q "/CloseButton " "$(tree win)" && fail "win: the win panel stayed open"
grep -q "^scene: FruitCatch" "$work/win/log" || fail "win: the scene did not run"
[ "$(grep -c '^scene: ' "$work/win/log")" -eq 1 ] || fail "win: the game left its scene after the win"

# The parents' corner lists the time played under the game's own name.
"$bin" --headless --verbose --seconds 2 --data-dir "$work/win/data" --cache-dir "$work/win/cache" \
    --scene ParentsCorner --dump-tree "$work/parents.txt" >"$work/parents.log" 2>&1 || fail "parents: the run failed"
grep -q "/PlayTime0Game " "$work/parents.txt" || fail "parents: no play time listed"
grep -q "no name in the dictionaries" "$work/parents.log" && fail "parents: the game has no name there"

# --- a round where the worm is caught: catch three bananas, then the worm ---
: >"$out/worm.taps"
slots() { count "$(tree worm)" "Canvas/Playfield/Track/Basket/Holder[0-9]/Slot "; }
chase worm Banana 5.0 '[ "$(slots)" -ge 2 ]'
chase worm Worm "$next" 'grep -q "the worm fell in the basket" "$work/worm/log"'
# Once the worm is in, the game slows to a stop: falling fruit hang still while it eats.
caught=$next
[ "$(slots)" -ge 2 ] || fail "worm: the basket had nothing left to eat"
replay worm "$(later "$caught" 1.8)" \
    "at $(later "$caught" 1.7) screenshot $out/worm-1280.png"
cp "$(tree worm)" "$work/frozen-a.txt"
replay worm "$(later "$caught" 2.4)"
cp "$(tree worm)" "$work/frozen-b.txt"
fruit_a=$(grep "^Canvas/Playfield/Fruits/[A-Za-z]* " "$work/frozen-a.txt" || true)
fruit_b=$(grep "^Canvas/Playfield/Fruits/[A-Za-z]* " "$work/frozen-b.txt" || true)
[ -n "$fruit_a" ] || fail "worm: nothing was falling during the meal"
[ "$fruit_a" = "$fruit_b" ] || fail "worm: fruit kept falling while the worm ate"
# After the meal the basket is empty and fruit fall again.
replay worm "$(later "$caught" 9)"
[ "$(slots)" -eq 0 ] || fail "worm: the basket was not emptied"

# --- the same scene on a long phone ---
"$bin" --headless --seed 11 --seconds 9 --size "$wide" --data-dir "$work/wide/data" \
    --cache-dir "$work/wide/cache" --scene FruitCatch --screenshot "$out/play-$wide.png" >/dev/null 2>&1 ||
    fail "wide: the run failed"
"$bin" --headless --seed 11 --seconds 3 --size "$wide" --data-dir "$work/wide/data" \
    --cache-dir "$work/wide/cache" --scene FruitCatch --screenshot "$out/intro-$wide.png" >/dev/null 2>&1 ||
    fail "wide: the run failed"
screenshots "$out" "" win-1280 next-round-1280 worm-1280 "play-$wide" "intro-$wide"
echo "fruit_catch: a round won, the next round started, the worm ate the catch and the game went on"
