#!/usr/bin/env bash
# Paints the first tile picture of the small mode to the win, headless: a first run dumps the
# object tree to find the tiles and colour buttons, a second run picks each colour and drags
# along every run of tiles that want it, closes the win panel and checks that the next picture
# starts and the finished one was saved. Done at 1280x720 and 2400x1080, with screenshots.
# Usage: tile_painting.sh ZORVANI_BINARY OUTPUT_DIR   (ZORVANI_ASSETS names the asset folder)
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
assets=${ZORVANI_ASSETS:?the asset folder}

play() {  # size
    local size=$1 dir="$out/$1" data="$work/$1"
    mkdir -p "$dir"
    run() {  # script log
        "$bin" --headless --verbose --seed 3 --seconds 60 --size "$size" --data-dir "$data/data" \
            --cache-dir "$data/cache" --scene Pixels16 --script "$1" >"$2" 2>&1
    }
    printf 'at 0.8 dump-tree %s/board.txt\nat 0.9 quit\n' "$dir" >"$dir/open.script"
    run "$dir/open.script" "$dir/open.log"
    [ -s "$dir/board.txt" ] || fail "$size: no tree dump"

    python3 - "$assets" "$dir/board.txt" >"$dir/play.script" <<'PY'
import json, sys
assets, dump = sys.argv[1], sys.argv[2]
mode = json.load(open(f"{assets}/Games/TilePainting/Modes/Pixels16.json"))
picture = json.load(open(f"{assets}/{mode['pictures'][0]}.json"))
rects = {}
for line in open(dump):
    path, _, rest = line.partition(" ")
    if "rect=" in line:
        x, y, w, h = (float(v) for v in line.rsplit("rect=", 1)[1].split(","))
        rects[path] = (x + w / 2, y + h / 2)
def centre(path):
    if path not in rects:
        sys.exit(f"{path} is not in the dump")
    return "%d %d" % rects[path]
t = 1.0
print(f"at 0.5 screenshot SHOT/start.png")
columns = picture["columns"]
colours = sorted({int(c) for row in picture["grid"] for c in row} - {0})
half = len(colours) // 2
for k, colour in enumerate(colours):
    print(f"at {t:.2f} tap {centre(f'Canvas/ColorRow/ColorButton{colour}')}")
    t += 0.4
    for r, row in enumerate(picture["grid"]):
        c = 0
        while c < columns:
            if int(row[c]) != colour:
                c += 1
                continue
            end = c
            while end + 1 < columns and int(row[end + 1]) == colour:
                end += 1
            a = centre(f"Canvas/PaintBoard/Tile{r * columns + c}")
            b = centre(f"Canvas/PaintBoard/Tile{r * columns + end}")
            seconds = 0.05 + 0.04 * (end - c)
            print(f"at {t:.2f} drag {a} {b} {seconds:.2f}")
            t += seconds + 0.1
            c = end + 1
    if k == half:
        print(f"at {t:.2f} screenshot SHOT/half.png")
        t += 0.1
t += 1.0
print(f"at {t:.2f} screenshot SHOT/win.png")
print(f"at {t + 0.2:.2f} tap-object CloseButton")
print(f"at {t + 2.0:.2f} screenshot SHOT/next.png")
print(f"at {t + 2.1:.2f} quit")
PY
    sed -i "s|SHOT|$dir|g" "$dir/play.script"
    run "$dir/play.script" "$dir/play.log"
    local first next
    first=$(python3 -c "import json,sys; m=json.load(open(sys.argv[1])); print(json.load(open(sys.argv[2]+'/'+m['pictures'][0]+'.json'))['name'], json.load(open(sys.argv[2]+'/'+m['pictures'][1]+'.json'))['name'])" \
        "$assets/Games/TilePainting/Modes/Pixels16.json" "$assets")
    read -r first next <<<"$first"
    grep -q "Tile painting: new picture $first" "$dir/play.log" || fail "$size: $first did not start"
    grep -q "Tile painting: picture saved to .*/TilePainting/$first.png" "$dir/play.log" ||
        fail "$size: the finished picture was not saved"
    [ -s "$data/data/TilePainting/$first.png" ] || fail "$size: no saved picture file"
    grep -q "Tile painting: new picture $next" "$dir/play.log" ||
        fail "$size: closing the win panel did not start $next"
    screenshots "$dir" "$size: " start half win next
}

play 1280x720
play 2400x1080
echo "tile_painting: the first picture painted to the win at both sizes, the next one started"
