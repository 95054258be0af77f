#!/usr/bin/env bash
# The ant's walk on the real window, maximised on a 1280 x 1024 X screen with
# a window manager. Usage: walk_window.sh WALK_WINDOW_PROGRAM
set -euo pipefail
program=$(realpath "$1")
out=$(mktemp -d)
source "$(dirname "$0")/../tests/x11_session.sh"
start_desktop 1280x1024x24
QT_QPA_PLATFORM=xcb "$program"
