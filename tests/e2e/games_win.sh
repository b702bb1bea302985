#!/usr/bin/env bash
# Plays one build-game level and one shapes-game level to the win and back, headless: a first
# run opens the level and dumps its object tree, a second run replays the same start and drags
# every piece from its place in the dump onto its target, taking screenshots on the way.
# Usage: games_win.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

run() { run_headless "$1" "$2" "$3" --seed 7 --seconds 40; }  # scene script log

# Lines "PIECE TARGET" for every piece of the level in the dump.
pairs() {
    case $2 in
    build) awk '$1 ~ /^Canvas\/TrayParts\/[A-Za-z]+$/ { n = split($1, p, "/"); print $1, "Canvas/Figure/Outlines/" p[n] "Outline" }' "$1" ;;
    shapes) awk '$1 ~ /^Canvas\/Bar\/[A-Za-z]+Slot\/[A-Za-z]+$/ { n = split($1, p, "/"); print $1, "Canvas/Picture/" p[n] "Hole" }' "$1" ;;
    esac
}

play() {  # kind selection level-scene empty-spot
    local kind=$1 selection=$2 level=$3 empty=$4 dir="$out/$1"
    mkdir -p "$dir"
    printf 'at 1.0 tap-object Level1\nat 3.5 dump-tree %s/level.txt\nat 3.6 quit\n' "$dir" >"$dir/open.script"
    run "$selection" "$dir/open.script" "$dir/open.log"
    grep -q "scene: $level" "$dir/open.log" || fail "$kind: $level did not open"

    local script="$dir/play.script" t=4.0 first="" from to
    {
        echo "at 1.0 tap-object Level1"
        echo "at 3.8 screenshot $dir/tray.png"
        mapfile -t lines < <(pairs "$dir/level.txt" "$kind")
        [ ${#lines[@]} -gt 1 ] || fail "$kind: no pieces found in the dump"
        read -r first _ <<<"${lines[0]}"
        # One wrong drop first: the first piece onto a spot where nothing takes it.
        echo "at $t drag $(centre "$dir/level.txt" "$first") $empty 0.6"
        echo "at $(later "$t" 0.75) screenshot $dir/wrong.png"
        t=$(later "$t" 2.2)
        local i=0 half=$((${#lines[@]} / 2))
        for line in "${lines[@]}"; do
            read -r from to <<<"$line"
            echo "at $t drag $(centre "$dir/level.txt" "$from") $(centre "$dir/level.txt" "$to") 0.6"
            t=$(later "$t" 1.1)
            i=$((i + 1))
            [ $i -eq $half ] && echo "at $t screenshot $dir/half.png"
        done
        t=$(later "$t" 1.0)
        echo "at $t screenshot $dir/win.png"
        echo "at $(later "$t" 0.1) tap-object CloseButton"
        echo "at $(later "$t" 2.6) screenshot $dir/back.png"
        echo "at $(later "$t" 2.7) tap-object BackButton"
        echo "at $(later "$t" 4.5) quit"
    } >"$script"
    run "$selection" "$script" "$dir/play.log"
    # The level opens, is left for the selection after the win, and the selection goes back to
    # the games menu (when the program has one).
    local scenes expected="scene: $level scene: $selection "
    scenes=$(grep '^scene: ' "$dir/play.log" | tr '\n' ' ')
    "$bin" --list-scenes | grep -qx GamesMenu && expected+="scene: GamesMenu "
    [[ $scenes == *"$expected"* ]] || fail "$kind: scenes were: $scenes"
    grep -q "^Object name: " "$dir/play.log" || fail "$kind: the wrong drop was not seen"
    screenshots "$dir" "$kind: " tray wrong half win back
}

play build ConstruirSelection Construir1 "735 690"
play shapes FormasSelection Formas1 "1235 300"
grep -q "Ads: opportunity FormasGeometricasCongratulations (1)" "$out/shapes/play.log" ||
    fail "shapes: the win was not reported to the ads service"
echo "games_win: both levels won and left"
