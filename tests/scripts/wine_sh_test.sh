#!/usr/bin/env bash
# scripts/lib/wine.sh: a server that has been stopped is forgotten, so that the cleanup at
# exit never kills its number again (by then the system may have given it to another
# process). Stand-ins for the X servers are plain sleeping processes.
set -uo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/lib/wine.sh
source scripts/lib/wine.sh
unset WINEPREFIX DISPLAY

passes=0 failures=0
check() {  # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; passes=$((passes + 1))
  else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# Each becomes the sleep itself before it is used: a shell still on its way there would
# run this script's exit trap when killed.
stand_in() {
  (trap - EXIT; exec sleep 300) &
  _wine_cleanup_pids+=("$!")
  local i
  for i in $(seq 1 100); do
    [ "$(cat "/proc/$!/comm" 2>/dev/null)" = sleep ] && return
    sleep 0.01
  done
}

stand_in; earlier=$!
stand_in; server=$!
xvfb_stop
wait "$server" 2>/dev/null
check "xvfb_stop ends the last server" ended "$server"
check "xvfb_stop forgets it, and only it" [ "${_wine_cleanup_pids[*]}" = "$earlier" ]
check "an earlier server goes on running" kill -0 "$earlier"

stand_in; outer=$!
stand_in; nested=$!
monitors_stop
wait "$outer" "$nested" 2>/dev/null
check "monitors_stop ends both servers" bash -c "! kill -0 $outer 2>/dev/null && ! kill -0 $nested 2>/dev/null"
check "monitors_stop forgets both servers" [ "${_wine_cleanup_pids[*]}" = "$earlier" ]

# What is still recorded is what the cleanup at exit ends, and nothing else.
wine_cleanup
wait "$earlier" 2>/dev/null
check "the cleanup ends the servers still recorded" ended "$earlier"
_wine_cleanup_pids=()

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
