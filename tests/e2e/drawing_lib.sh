# Helpers of the drawing studio's end-to-end runs, on a tree dump: where a page fraction is on
# screen, and stroke commands along a path. Sourced by those scripts after e2e_lib.sh.

# Stroke commands from T for SECONDS along a path given in page fractions by an awk expression of
# s in [0, 1] that sets u and v; one point a frame.
stroke() {  # tree t seconds expression
    awk -v t="$2" -v secs="$3" -f <(cat <<AWK
BEGIN {
    while ((getline line < "$1") > 0) if (line ~ /\/DrawArea \[/) {
        split(line, parts, "rect="); split(parts[2], q, ","); px = q[1]; py = q[2]; pw = q[3]; ph = q[4]
    }
    frames = int(secs * 60)
    for (i = 0; i <= frames; i++) {
        s = i / frames
        $4
        x = px + u * pw; y = py + (1 - v) * ph
        cmd = i == 0 ? "down" : (i == frames ? "up" : "move")
        if (i == 0) printf "at %.4f move %.1f %.1f\n", t - 0.02, x, y
        printf "at %.4f %s %.1f %.1f\n", t + i / 60, cmd, x, y
    }
}
AWK
)
}

# Screen "X Y" of a page fraction.
onpage() {
    awk -v u="$2" -v v="$3" '$1 ~ /\/DrawArea$/ { split($NF, r, /[=,]/); print int(r[2] + u * r[4]), int(r[3] + (1 - v) * r[5]); exit }' "$1"
}
