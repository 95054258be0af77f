# shellcheck shell=bash
# Sourced by scripts that drive the real program: a private X server with a
# window manager, and ways to find windows and read pixels. Needs $out.

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

fail() {
  echo "$(basename "$0"): $*" >&2
  [[ -n "${DISPLAY:-}" ]] && xwininfo -root -tree 2>&1 | grep -i -E 'unaqir|openbox' >&2
  exit 1
}

# Waits until the command succeeds, for up to $1 tenths of a second.
wait_for() {
  local tenths=$1; shift
  for ((i = 0; i < tenths; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# xdotool matches names without regard to case; the box is "lunaqir" and the
# window "Lunaqir", so compare exactly.
window_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id")" == "$1" ]] && { echo "$id"; return 0; }
  done
  return 1
}

pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }

# Xvfb on a free display, 1280 x 800 unless given, with openbox fully started.
start_desktop() {
  : >"${out:?the sourcing script names its output folder}/display"
  Xvfb -displayfd 9 -screen 0 "${1:-1280x800x24}" -nolisten tcp 9>"$out/display" 2>"$out/xvfb.log" &
  pids+=("$!")
  wait_for 100 test -s "$out/display" || fail "Xvfb did not start"
  DISPLAY=":$(cat "$out/display")"
  export DISPLAY
  openbox >"$out/openbox.log" 2>&1 &
  pids+=("$!")
  wait_for 100 sh -c 'xprop -root _OB_THEME | grep -q =' || fail "openbox did not start"
}
