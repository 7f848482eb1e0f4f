#!/usr/bin/env bash
# steady_pictures.sh PLAYTEST TOUR... --language N: pictures the screens of those tours twice, each time in a process
# of its own, and fails when a picture differs by a byte. Pictures are compared from build to build, so one build must
# paint the same every run: nothing that they show may depend on the machine's timing.
set -euo pipefail
playtest=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Built with the leak checker, each run goes through its script (checked_run.sh).
runner=()
[[ -n ${CHECKED_RUN:-} ]] && runner=("$CHECKED_RUN")
for run in first second; do "${runner[@]}" "$playtest" screens "$out/$run" "$@" >/dev/null; done
count=$(find "$out/first" -name '*.png' | wc -l)
[ "$count" -gt 0 ] || { echo "no pictures were made" >&2; exit 1; }
diff -r "$out/first" "$out/second" >&2 || { echo "pictures differ between two runs of one build" >&2; exit 1; }
echo "$count pictures the same in both runs"
