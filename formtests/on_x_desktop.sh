#!/usr/bin/env bash
# Runs a command on a private X server with a window manager
# (testsupport/x11-session), as a person's desktop: DISPLAY is set for the
# command, and with TALLYFOX_XFT_DPI the desktop's resources carry that
# Xft.dpi. The screen is TALLYFOX_X_SCREEN (default 1366x768). Exits 77
# (skipped) when the server cannot start; otherwise with the command's status.
set -u
X11_SESSION_SCREEN="${TALLYFOX_X_SCREEN:-1366x768}x24"
source "$(dirname "$0")/../testsupport/x11-session"
export QT_QPA_PLATFORM=xcb
if [ -n "${TALLYFOX_XFT_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${TALLYFOX_XFT_DPI}"
fi
"$@"
