#!/usr/bin/env bash
# Plays the first song of the xylophone through its guidance to the win, headless, at two
# screen sizes: picks the song from the list, strikes each starred key in turn by name, and
# checks the run's audio log for every note in order, the win panel, and the guidance waiting
# on the first note again after the panel closes. Screenshots on the way: the star, the
# floating notes, the win panel.
# Usage: xylophone.sh ZORVANI_BINARY OUTPUT_DIR
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"

assets=${ZORVANI_ASSETS:-$(dirname "$bin")/assets}
songs=$assets/Games/Xylophone/Songs.json
[ -f "$songs" ] || fail "no song data at $songs"
# The first song's notes, one name a line.
mapfile -t notes < <(python3 -c '
import json, sys
song = json.load(open(sys.argv[1]))["songs"][0]["notes"]
print("\n".join(t.split(":")[0] for t in song.replace("|", " ").split()))' "$songs")
[ ${#notes[@]} -gt 4 ] || fail "the first song has too few notes"
declare -A pitch=([Do]=C5 [Re]=D5 [Mi]=E5 [Fa]=F5 [Sol]=G5 [La]=A5 [Si]=B5 [Do2]=C6)

play() {  # size
    local size=$1 dir="$out/$1" t
    mkdir -p "$dir"
    local script="$dir/play.script"
    {
        echo "at 1.5 tap-object SongsButton"
        echo "at 2.5 tap-object Song1"
        echo "at 3.4 screenshot $dir/star.png"
        t=3.5
        local i=0
        for n in "${notes[@]}"; do
            echo "at $t tap-object Key$n"
            i=$((i + 1))
            [ $i -eq 6 ] && echo "at $(later "$t" 0.15) screenshot $dir/notes.png"
            t=$(later "$t" 0.25)
        done
        echo "at $(later "$t" 0.8) screenshot $dir/win.png"
        echo "at $(later "$t" 1.0) tap-object CloseButton"
        echo "at $(later "$t" 2.5) dump-tree $dir/after.txt"
        echo "at $(later "$t" 2.6) screenshot $dir/after.png"
        echo "at $(later "$t" 2.7) quit"
    } >"$script"
    "$bin" --headless --verbose --seed 7 --seconds 60 --size "$size" --data-dir "$work/$size" \
        --cache-dir "$work/cache" --scene Xilofon --script "$script" \
        --audio-log "$dir/audio.txt" >"$dir/play.log" 2>&1 || fail "$size: the run failed"

    grep -q "Ads: opportunity SelectSong (1)" "$dir/play.log" || fail "$size: the song choice was not reported"
    # Every guided note sounded, in order, on its own key's source.
    local heard expected=""
    heard=$(awk '$2 == "play" && $4 ~ /^Note/ { printf "%s:%s ", $4, $3 }' "$dir/audio.txt")
    for n in "${notes[@]}"; do expected+="Note$n:${pitch[$n]} "; done
    [[ $heard == "$expected" ]] || fail "$size: heard \"$heard\", expected \"$expected\""
    grep -q "^Canvas/WinPanel " "$dir/after.txt" && fail "$size: the win panel did not close"
    grep -q "^Canvas/Keyboard/Key${notes[0]}/Bar/Star " "$dir/after.txt" ||
        fail "$size: the guidance did not start again on the first note"
    [ "$(grep -c '^scene: ' "$dir/play.log")" -eq 1 ] || fail "$size: the win left the xylophone"
    screenshots "$dir" "$size: " star notes win after
}

play 1280x720
play 2400x1080
echo "xylophone: the first song played through to the win at both sizes (${#notes[@]} notes)"
