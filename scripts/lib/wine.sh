# Shared by scripts/test and scripts/run: a Wine prefix and an X display of our own,
# never the user's, and cleaned up on exit.
# shellcheck shell=bash

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"   # no Mono or Gecko prompts
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine

# Whether this machine runs 32-bit programs (some virtual machines cannot).
wine32_works() { "$WINE32" --version >/dev/null 2>&1; }

# The Wine loader for an executable of the given build (win32 or win64).
wine_for() { if [ "$1" = win32 ]; then echo "$WINE32"; else echo "$WINE64"; fi; }

_wine_cleanup_dirs=()
_wine_cleanup_pids=()
wine_cleanup() {
  local d p
  for d in "${_wine_cleanup_dirs[@]}"; do
    WINEPREFIX="$d/prefix" wineserver -k >/dev/null 2>&1 || true
  done
  for p in "${_wine_cleanup_pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  for d in "${_wine_cleanup_dirs[@]}"; do rm -rf "$d"; done
}
trap wine_cleanup EXIT

# Makes a new prefix in a temporary folder and exports WINEPREFIX.
wine_new_prefix() {
  local dir
  dir=$(mktemp -d /tmp/quorvane-wine.XXXXXX)
  _wine_cleanup_dirs+=("$dir")
  export WINEPREFIX="$dir/prefix"
  export WINEARCH=win64
  "$WINE64" wineboot -i >/dev/null 2>&1 || true
  wineserver -w
}

# Starts Xvfb at WIDTHxHEIGHT (and DEPTH bits, 24 unless given) on a free display and
# exports DISPLAY. The displays tried are 90..140, or the range in QUORVANE_DISPLAYS
# ("first last").
xvfb_start() {
  local size=$1 depth=${2:-24} n
  # shellcheck disable=SC2086
  for n in $(seq ${QUORVANE_DISPLAYS:-90 140}); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x${depth}" -nolisten tcp >/dev/null 2>&1 &
    _wine_cleanup_pids+=("$!")
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    return 1
  done
  return 1
}

# Stops the current Xvfb and Wine's processes in the prefix (its X connection goes too).
xvfb_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  local last=${_wine_cleanup_pids[-1]:-}
  [ -n "$last" ] && kill "$last" >/dev/null 2>&1 || true
  unset DISPLAY
}

# Starts a desktop of several monitors and exports DISPLAY: Xvfb alone gives Wine one
# monitor (with +xinerama every head at 0,0), so a nested server shows them: an Xvfb
# large enough for all, and inside it Xephyr with one screen per monitor joined by
# Xinerama, side by side from the left, the first one primary. Each argument is a
# monitor, WIDTHxHEIGHT. RANDR is left out so that Wine asks Xinerama for the heads.
monitors_start() {
  local total_w=0 max_h=0 size w h screens=() n host=""
  for size in "$@"; do
    w=${size%x*}; h=${size#*x}
    total_w=$((total_w + w)); [ "$h" -gt "$max_h" ] && max_h=$h
    screens+=(-screen "${size}x24")
  done
  xvfb_start "${total_w}x${max_h}" || return 1
  host=$DISPLAY
  # shellcheck disable=SC2086
  for n in $(seq ${QUORVANE_DISPLAYS:-90 140}); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    DISPLAY=$host Xephyr ":$n" +xinerama "${screens[@]}" -extension RANDR -ac -br -noreset \
      -nolisten tcp >/dev/null 2>&1 &
    _wine_cleanup_pids+=("$!")
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    return 1
  done
  return 1
}

# Stops the nested server of monitors_start and its Xvfb.
monitors_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  local last=${_wine_cleanup_pids[-1]:-}
  [ -n "$last" ] && kill "$last" >/dev/null 2>&1 || true
  unset '_wine_cleanup_pids[-1]'
  xvfb_stop
}
