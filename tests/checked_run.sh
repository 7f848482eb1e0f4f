#!/usr/bin/env bash
# checked_run.sh PROGRAM ARGS...: runs a test program built with the address and leak checkers.
#
# The checkers follow each thread-local block that a loaded library (the rasteriser's, say) takes, so that the leak
# check scans it as a root. When such a block starts 16 bytes into a page, they take the 16 bytes before it for the
# header that an old C library put there, read their own allocator's header as its start and size, and the leak check
# then scans an address near zero and crashes as the program ends. Whether a block lands there depends on how much was
# allocated before it, so a test fails so on one machine every time and on another never. Without that following, the
# blocks are still found: they are allocations the thread's own block table points to, and the leak check scans it.
set -euo pipefail
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
exec "$@"
