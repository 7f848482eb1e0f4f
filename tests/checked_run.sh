#!/usr/bin/env bash
# checked_run.sh PROGRAM ARGS...: runs a test program built with the address and leak checkers. As the process ends,
# the leak checker stops every thread to scan it, and now and then its own scanning thread crashes while the software
# rasteriser's threads are alive: a run that ends so says nothing of the test, so it runs once more. A leak that the
# checker finds, or any other failure, stands.
set -uo pipefail
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
"$@" 2>"$errors"
status=$?
cat "$errors" >&2
if ((status != 0)) && grep -q "LeakSanitizer has encountered a fatal error" "$errors"; then
  echo "checked_run.sh: the leak checker itself crashed as the program ended; running it again" >&2
  "$@"
  status=$?
fi
exit "$status"
