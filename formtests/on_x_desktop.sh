#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a window manager
# (openbox), as a person's desktop: DISPLAY is set for the command, and with
# TALLYFOX_XFT_DPI the desktop's resources carry that Xft.dpi. The screen is
# TALLYFOX_X_SCREEN (default 1366x768). Exits 77 (skipped) when the server or
# the window manager cannot start; otherwise with the command's status.
set -u

screen=${TALLYFOX_X_SCREEN:-1366x768}
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "on_x_desktop: $tool is not installed" >&2; exit 77; }
done

work=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number into the pipe once it listens, and
# closes it without one when it fails.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/display"
if [ -z "${number:-}" ]; then
  echo "on_x_desktop: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 77
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

if [ -n "${TALLYFOX_XFT_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${TALLYFOX_XFT_DPI}"
fi

# Its default settings, not those of the user running the tests.
openbox --config-file /dev/null 2>"$work/openbox.log" &
wm=$!
# The window manager is up once the root names its check window; it is given
# up on only when it has exited.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "on_x_desktop: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 77
  fi
  sleep 0.1
done

"$@"
