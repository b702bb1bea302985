#!/usr/bin/env bash
# Plays the slide, flip or rotate puzzle at its easiest level to the win and back, headless:
# from the mode screen through the easiest difficulty and the first picture into the game, then
# round after round a tap (slide: a press on the band's down button) on every piece that is
# not right yet, at the places a tree dump shows. Each run repeats the one before it (same
# seed, same taps) and adds a round; the sound log's "right piece" chimes tell which pieces a
# round made right. The last run closes the win panel and lands on the picture screen; its
# solved board must match the full picture the pieces leave behind, pixel for pixel.
# Usage: puzzle_games_win.sh ZORVANI_BINARY OUTPUT_DIR slide|flip|rotate [WxH]
set -euo pipefail

bin=$1
out=$2
game=$3
size=${4:-1280x720}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

python3 - "$bin" "$out" "$game" "$size" "$data" <<'PY'
import os, re, struct, subprocess, sys, zlib

bin_, out, game, size, data = sys.argv[1:6]
mode = {"slide": "ModeSlide", "flip": "ModeFlip", "rotate": "ModeRotate"}[game]
scene = {"slide": "PuzzleSlide", "flip": "PuzzleFlip", "rotate": "PuzzleRotate"}[game]
extra = {"slide": 1.5, "flip": 2.0, "rotate": 1.5}[game]
T0, GAP = 13.5, 1.5

def fail(why):
    sys.exit(f"puzzle_games_win {game} {size}: {why}")

def run(name, lines):
    script = os.path.join(out, name + ".script")
    with open(script, "w") as f:
        f.write("at 1.5 tap-object %s\nat 4.5 tap-object Level4\nat 5.5 tap-object Picture0\n" % mode)
        f.write("\n".join(lines) + "\n")
    log = os.path.join(out, name + ".log")
    audio = os.path.join(out, name + ".audio")
    with open(log, "w") as f:
        subprocess.run([bin_, "--headless", "--verbose", "--seed", "11", "--seconds", "200",
                        "--size", size, "--data-dir", data + "/data", "--cache-dir", data + "/cache",
                        "--scene", "PuzzleModes", "--script", script, "--audio-log", audio],
                       stdout=f, stderr=subprocess.STDOUT, check=True)
    snaps = []
    for line in open(audio):
        p = line.split()
        if len(p) >= 3 and p[1] in ("play", "one-shot") and p[2] == "puzzle_snap":
            snaps.append(float(p[0]))
    return open(log).read(), snaps

def rects(dump, pattern):
    found = []
    for line in open(dump):
        path = line.split()[0]
        m = re.search(r"rect=(-?\d+),(-?\d+),(\d+),(\d+)", line)
        if m and re.fullmatch(pattern, path):
            found.append(tuple(int(v) for v in m.groups()))
    return found

def centre(r):
    return r[0] + r[2] // 2, r[1] + r[3] // 2

# The start: where the pieces are, and which are right already.
start = os.path.join(out, "start.txt")
log, _ = run("0", [f"at {T0 - 0.5} dump-tree {start}", f"at {T0 - 0.5} screenshot {out}/start.png",
                   f"at {T0 - 0.4} quit"])
if f"scene: {scene}" not in log:
    fail("the game did not open: " + " ".join(re.findall(r"^scene: \S+", log, re.M)))
if game == "slide":
    targets = rects(start, r"Canvas/OverBoard/Buttons/MoveDown")
    right = {i for i, r in enumerate(targets) if r[2] == 0}
else:
    name = "Cards/Card" if game == "flip" else "Tiles/Tile"
    targets = [rects(start, rf"Canvas/Board/{name}{i}")[0]
               for i in range(len(rects(start, rf"Canvas/Board/{name}\d+")))]
    right = {0}
count = len(targets)
if count != 4 and not (game == "slide" and count == 2):
    fail(f"the easiest level has {count} pieces")
if 0 not in right:
    fail("the first piece is not right after the start")

# Rounds of taps until every piece is right.
rounds, t = [], T0
while len(right) < count and len(rounds) < 8:
    wrong = [i for i in range(count) if i not in right]
    rounds.append([(t + k * GAP, i) for k, i in enumerate(wrong)])
    t += len(wrong) * GAP
    taps = [f"at {when:.2f} tap {centre(targets[i])[0]} {centre(targets[i])[1]}"
            for r in rounds for when, i in r]
    _, snaps = run(str(len(rounds)), taps + [f"at {t:.2f} quit"])
    for when, i in rounds[-1]:
        if any(when <= s < when + GAP for s in snaps):
            right.add(i)
if len(right) < count:
    fail("the pieces were not all right after eight rounds")
last = max(s for s in snaps if s >= T0)

# The last run: the same rounds, screenshots on the way, the win panel closed.
taps = [f"at {when:.2f} tap {centre(targets[i])[0]} {centre(targets[i])[1]}"
        for r in rounds for when, i in r]
half = rounds[0][-1][0] + GAP - 0.1
popped = last + count * 0.16 + 0.8
win = last + count * 0.16 + extra + 0.8
lines = taps + [f"at {half:.2f} screenshot {out}/middle.png",
                f"at {last + 0.05:.2f} screenshot {out}/solved.png",
                f"at {last + 0.05:.2f} dump-tree {out}/solved.txt",
                f"at {popped:.2f} screenshot {out}/popped.png",
                f"at {win:.2f} screenshot {out}/win.png",
                f"at {win + 0.3:.2f} tap-object CloseButton",
                f"at {win + 2.8:.2f} screenshot {out}/back.png",
                f"at {win + 2.9:.2f} quit"]
log, _ = run("final", lines)
seen = re.findall(r"^scene: (\S+)", log, re.M)
if seen[-2:] != [scene, "PuzzleSelection"]:
    fail("scenes were: " + " ".join(seen))
if "Analytics: Puzzles played for" not in log:
    fail("no play time for the puzzles")
for shot in ("start", "middle", "solved", "popped", "win", "back"):
    if not os.path.getsize(os.path.join(out, shot + ".png")):
        fail(f"no {shot} screenshot")

def pixels(path):
    raw = open(path, "rb").read()
    pos, idat, w, h, bpp = 8, b"", 0, 0, 4
    while pos < len(raw):
        n, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    rows, prev, stream, stride = [], bytearray(w * bpp), zlib.decompress(idat), w * bpp
    for y in range(h):
        f, line = stream[y * (stride + 1)], bytearray(stream[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, bpp, rows

# The solved board against the full picture alone: no seam, no offset.
board = rects(os.path.join(out, "solved.txt"), r"Canvas/Board")[0]
_, bpp, a = pixels(os.path.join(out, "solved.png"))
_, _, b = pixels(os.path.join(out, "popped.png"))
# The last band's buttons are still leaving over it.
skip = [r for r in rects(os.path.join(out, "solved.txt"), r"Canvas/OverBoard/Buttons/Move(Up|Down)")
        if r[2] > 0]
worst, where = 0, None
for y in range(board[1] + 2, board[1] + board[3] - 2):
    ra, rb = a[y], b[y]
    for x in range(board[0] + 2, board[0] + board[2] - 2):
        if any(r[0] - 2 <= x < r[0] + r[2] + 2 and r[1] - 2 <= y < r[1] + r[3] + 2 for r in skip):
            continue
        for k in range(3):
            d = abs(ra[x * bpp + k] - rb[x * bpp + k])
            if d > worst:
                worst, where = d, (x, y)
if worst > 24:
    fail(f"the solved board differs from the full picture by {worst} at {where}")
print(f"puzzle_games_win: {game} at {size} solved in {len(rounds)} rounds and left for the picture screen (board differs by at most {worst})")
PY
