#!/usr/bin/env bash
# A short monkey run over every scene: it must end cleanly (under the sanitizer build a crash,
# undefined behaviour or a leak fails it), print its summary, reach every registered scene and
# repeat exactly for the same seed. External programs are stand-ins that only note their call.
# Usage: monkey.sh ZORVANI_BINARY [EVENTS] [SEED]
set -uo pipefail
bin=$1
events=${2:-400}
seed=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"

# Addresses, mail and picture folders the game may reach stay inside the sandbox.
mkdir -p "$work/bin" "$work/home"
for tool in xdg-open xdg-email xdg-mime xdg-user-dir; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/external.txt"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"

run() {  # run NAME ARGS...: stdout to NAME.out, stderr to NAME.err
    local name=$1
    shift
    "$bin" --data-dir "$work/data-$name" --cache-dir "$work/cache" "$@" >"$work/$name.out" 2>"$work/$name.err"
}

run usage --monkey 10
check "--monkey without --headless is a usage error" test $? -eq 2
check "usage error names the problem" grep -q -- "--monkey needs --headless" "$work/usage.err"

run first --headless --monkey "$events" --seed "$seed"
status=$?
check "monkey run exits 0" test $status -eq 0
[[ $status -eq 0 ]] || tail -n 40 "$work/first.err" >&2
summary=$(grep "^monkey: seed=$seed events=$events " "$work/first.out")
check "summary line with the seed and every event sent" test -n "$summary"
echo "$summary"

"$bin" --list-scenes >"$work/scenes.txt"
while read -r scene; do
    check "visits $scene" grep -qE "[( ]$scene=[1-9]" <<<"$summary"
done <"$work/scenes.txt"

# The same seed replays the same scene changes and the same counts; only the timing differs.
run second --headless --monkey "$events" --seed "$seed"
strip() { grep -v "^monkey start" "$1" | sed 's/ wall=.*//'; }
check "same seed, same run" diff <(strip "$work/first.out") <(strip "$work/second.out")

if [[ -s "$work/external.txt" ]]; then
    echo "external programs asked for:"
    sort "$work/external.txt" | uniq -c
fi
finish
