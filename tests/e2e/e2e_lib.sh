# Shared by the end-to-end scripts called as `SCRIPT ZORVANI_BINARY OUTPUT_DIR ...`: sets $bin
# and $out (made), $work (a fresh folder, removed on exit), and gives the helpers below.
bin=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stops the script, naming it in the message.
fail() {
    echo "$(basename "$0" .sh): $*" >&2
    exit 1
}

# The program headless from SCENE on SCRIPT, everything it prints in LOG, on the data and cache
# folders in $work; the FLAGS (seed, length, ...) are the caller's.
run_headless() {  # scene script log flags...
    local scene=$1 script=$2 log=$3
    shift 3
    "$bin" --headless --verbose "$@" --data-dir "$work/data" --cache-dir "$work/cache" \
        --scene "$scene" --script "$script" >"$log" 2>&1
}

# A script time D seconds after T.
later() { awk -v t="$1" -v d="$2" 'BEGIN { printf "%.2f", t + d }'; }

# "X Y W H" of the first object at exactly that path in a tree dump.
rect() {  # tree path
    awk -v path="$2" '$1 == path { split($NF, r, /[=,]/); print r[2], r[3], r[4], r[5]; exit }' "$1"
}

# "X Y" of the centre of the first object at exactly that path in a tree dump.
centre() {  # tree path
    awk -v path="$2" '$1 == path { split($NF, r, /[=,]/); print int(r[2] + r[4] / 2), int(r[3] + r[5] / 2); exit }' "$1"
}

# "X Y" of the centre of the N-th (from 1) object whose path ends in NAME.
centre_named() {  # tree name [n]
    awk -v name="$2" -v n="${3:-1}" '$1 ~ ("/" name "$") && ++seen == n {
        split($NF, r, /[=,]/); print int(r[2] + r[4] / 2), int(r[3] + r[5] / 2); exit }' "$1"
}

# Fails unless every named screenshot is in DIR; PREFIX leads the message.
screenshots() {  # dir prefix shot...
    local dir=$1 prefix=$2 shot
    shift 2
    for shot in "$@"; do
        [ -s "$dir/$shot.png" ] || fail "${prefix}no $shot screenshot"
    done
}

# The jigsaw's pick panel in a tree dump: its piece numbers, one a line, spot by spot.
jigsaw_order() {  # tree
    awk '$1 ~ /PickContent\/Spot[0-9]+\/Piece[0-9]+$/ { n = split($1, p, "/"); s = p[n - 1]; sub("Spot", "", s); k = p[n]; sub("Piece", "", k); print s, k }' "$1" |
        sort -n | awk '{ print $2 }'
}

# "X Y" of the slot of piece K on a SIDE x SIDE jigsaw board whose rectangle is "X Y W H".
jigsaw_slot() {  # board-rect piece side
    local bx by bw bh
    read -r bx by bw bh <<<"$1"
    awk -v bx="$bx" -v by="$by" -v bw="$bw" -v bh="$bh" -v k="$2" -v n="$3" \
        'BEGIN { r = int(k / n); c = k % n; print int(bx + bw * (c + 0.5) / n), int(by + bh * (r + 0.5) / n) }'
}
