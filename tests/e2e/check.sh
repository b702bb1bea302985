# Shared by the end-to-end scripts: `check NAME COMMAND...` counts a pass or prints the failure;
# `finish` prints the closing line and gives the exit status.
failures=0
passes=0
check() {
    local name=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAIL: $name" >&2
        failures=$((failures + 1))
    fi
}
finish() {
    echo "$passes passed, $failures failed"
    [[ $failures -eq 0 ]]
}
