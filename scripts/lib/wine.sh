# Shared by the scripts that run our programs under Wine: a prefix and an X display of
# our own, never the user's, cleaned up on exit.
#
# Whenever a script has both a prefix and a display, Wine's desktop is brought up and
# checked here, once, and the Wine server is kept alive until the display stops: a
# program whose first window comes before the desktop is ready is left without a display
# driver for good, so nothing of ours may race the desktop. Scripts build the program
# that checks it (target wine_desktop_ready, in the build whose programs they run) before
# they make a prefix or a display.
# shellcheck shell=bash

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"   # no Mono or Gecko prompts
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
WINE_DESKTOP_READY=${WINE_DESKTOP_READY:-build/win64/tools/wine_desktop_ready.exe}
WINE_DESKTOP_LOADER=${WINE_DESKTOP_LOADER:-$WINE64}

# Whether this machine runs 32-bit programs (some virtual machines cannot).
wine32_works() { "$WINE32" --version >/dev/null 2>&1; }

# The Wine loader for an executable of the given build (win32 or win64).
wine_for() { if [ "$1" = win32 ]; then echo "$WINE32"; else echo "$WINE64"; fi; }

_wine_cleanup_dirs=()
_wine_cleanup_pids=()
_wine_template=""
wine_cleanup() {
  local d p
  for d in "${_wine_cleanup_dirs[@]}"; do
    WINEPREFIX="$d/prefix" wineserver -k >/dev/null 2>&1 || true
  done
  for p in "${_wine_cleanup_pids[@]}"; do kill "$p" >/dev/null 2>&1 || true; done
  for d in "${_wine_cleanup_dirs[@]}"; do rm -rf "$d"; done
}
trap wine_cleanup EXIT

# Brings up Wine's desktop for the current prefix and display and waits until a program
# can create a window there. The Wine server stays until xvfb_stop (or wine_desktop_stop)
# ends it, and with it the desktop, so every program started meanwhile finds it ready.
wine_desktop_start() {
  [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || return 0
  if [ ! -f "$WINE_DESKTOP_READY" ]; then
    echo "wine.sh: $WINE_DESKTOP_READY is missing; build the target wine_desktop_ready first" >&2
    return 1
  fi
  wine_desktop_stop
  wineserver -p
  local i
  for i in $(seq 1 60); do
    "$WINE_DESKTOP_LOADER" "$WINE_DESKTOP_READY" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  echo "wine.sh: Wine's desktop did not come up on display $DISPLAY" >&2
  return 1
}

# Ends every Wine process of the current prefix, the desktop and the server with them.
wine_desktop_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# Wine's own faces (Debian's fonts-wine: "MS Sans Serif", Tahoma, Marlett...) in the
# prefix's font folder, where the prefix's font list names them: Debian's Wine does not
# load them from its data folder, and the dialogs would be drawn with a wider substitute.
wine_own_fonts() {
  local fonts=/usr/share/wine/fonts
  [ -d "$fonts" ] && [ -n "${WINEPREFIX:-}" ] || return 0
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  ln -sf "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Makes a new prefix in a temporary folder and exports WINEPREFIX. It is also the
# template that wine_fresh_prefix copies.
wine_new_prefix() {
  local dir
  dir=$(mktemp -d /tmp/quorvane-wine.XXXXXX)
  _wine_cleanup_dirs+=("$dir")
  export WINEPREFIX="$dir/prefix"
  export WINEARCH=win64
  "$WINE64" wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  wine_own_fonts
  _wine_template=$WINEPREFIX
  wine_desktop_start
}

# Exports a WINEPREFIX that is an untouched copy of the one wine_new_prefix made (a new
# one if there is none yet): whatever an earlier step did to its prefix, or a Wine process
# that died in it, the next step does not see.
wine_fresh_prefix() {
  if [ -z "$_wine_template" ]; then wine_new_prefix; return; fi
  wine_desktop_stop
  local dir
  dir=$(mktemp -d /tmp/quorvane-wine.XXXXXX)
  _wine_cleanup_dirs+=("$dir")
  WINEPREFIX=$_wine_template wineserver -w >/dev/null 2>&1 || true
  cp -a "$_wine_template" "$dir/prefix"
  export WINEPREFIX="$dir/prefix"
  wine_desktop_start
}

# Starts an X server on the first free display of the range 90..140 (or the range in
# QUORVANE_DISPLAYS, "first last"), exports DISPLAY and makes Wine's desktop ready on it.
# The first argument is the display the server itself shows on (empty for none), then
# the server's program and its arguments after the display number.
_x_server_start() {
  local parent=$1 program=$2 n pid i
  shift 2
  # shellcheck disable=SC2086
  for n in $(seq ${QUORVANE_DISPLAYS:-90 140}); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    DISPLAY=$parent "$program" ":$n" "$@" >/dev/null 2>&1 &
    pid=$!
    _wine_cleanup_pids+=("$pid")
    for i in $(seq 1 100); do
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        wine_desktop_start
        return
      fi
      # Another server took this number between the check and the start: try the next.
      if ! kill -0 "$pid" 2>/dev/null; then _wine_forget_last_pid; continue 2; fi
      sleep 0.1
    done
    return 1
  done
  return 1
}

# Starts Xvfb at WIDTHxHEIGHT (and DEPTH bits, 24 unless given) on a free display.
xvfb_start() {
  _x_server_start "" Xvfb -screen 0 "$1x${2:-24}" -nolisten tcp
}

# Ends the server started last and forgets its pid: the system may give that number to
# another process later, which the cleanup at exit must not kill.
_wine_forget_last_pid() {
  [ ${#_wine_cleanup_pids[@]} -gt 0 ] || return 0
  kill "${_wine_cleanup_pids[-1]}" >/dev/null 2>&1 || true
  unset '_wine_cleanup_pids[-1]'
}

# Stops the current Xvfb and Wine's processes in the prefix (its X connection goes too).
xvfb_stop() {
  wine_desktop_stop
  _wine_forget_last_pid
  unset DISPLAY
}

# Starts a desktop of several monitors and exports DISPLAY: Xvfb alone gives Wine one
# monitor (with +xinerama every head at 0,0), so a nested server shows them: an Xvfb
# large enough for all, and inside it Xephyr with one screen per monitor joined by
# Xinerama, side by side from the left, the first one primary. Each argument is a
# monitor, WIDTHxHEIGHT. RANDR is left out so that Wine asks Xinerama for the heads.
# Wine's desktop comes up on the nested server only.
monitors_start() {
  local total_w=0 max_h=0 size w h screens=()
  for size in "$@"; do
    w=${size%x*}; h=${size#*x}
    total_w=$((total_w + w)); [ "$h" -gt "$max_h" ] && max_h=$h
    screens+=(-screen "${size}x24")
  done
  WINEPREFIX="" xvfb_start "${total_w}x${max_h}" || return 1
  _x_server_start "$DISPLAY" Xephyr +xinerama "${screens[@]}" -extension RANDR -ac -br \
    -noreset -nolisten tcp
}

# Stops the nested server of monitors_start, and its Xvfb.
monitors_stop() {
  wine_desktop_stop
  _wine_forget_last_pid
  xvfb_stop
}

# Makes the 32-bit side ready where this machine cannot execute 32-bit programs: Wine's
# 32-bit loader under qemu-i386 user-mode emulation, set up afresh in DIR (a `wine` that
# runs the loader emulated, the 64-bit loader beside it, and a prefix whose 32-bit side
# is filled), by the emu32 set-up kept beside the project (../shared/emu32, or the folder
# QUORVANE_EMU32 names). Afterwards WINE32 and WINE64 are that folder's loaders, first on
# the PATH (a 64-bit program starts a 32-bit one through the `wine` found there), and its
# prefix is the template of wine_fresh_prefix. The set-up needs a display of its own for a moment.
wine32_emulate() {
  local dir=$1 setup here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  setup=${QUORVANE_EMU32:-$here/../shared/emu32}/setup
  if [ ! -x "$setup" ]; then
    echo "wine.sh: the emu32 set-up is missing ($setup); set QUORVANE_EMU32 to its folder" >&2
    return 1
  fi
  rm -rf "$dir"
  local display_before=${DISPLAY:-}
  WINEPREFIX="" xvfb_start 1024x768 24 || return 1
  (unset WINEPREFIX WINEARCH; "$setup" "$dir") >"$dir.log" 2>&1 || { xvfb_stop; cat "$dir.log" >&2; return 1; }
  xvfb_stop
  [ -n "$display_before" ] && export DISPLAY=$display_before
  dir=$(cd "$dir" && pwd)
  WINE32=$dir/lib/wine/wine
  WINE64=$dir/lib/wine/wine64
  WINE_DESKTOP_LOADER=$WINE64
  export WINELOADERNOEXEC=1 PATH=$dir/lib/wine:$PATH
  _wine_template=$dir/prefix
}
