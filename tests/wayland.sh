#!/usr/bin/env bash
# Runs widget tests again on Wayland, in a headless weston of their own, as
# on a desktop that runs Wayland by default. Usage: wayland.sh TEST...
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=lunaqir-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null; rm -rf "$runtime"' EXIT
for ((i = 0; i < 100; i++)); do [[ -S $runtime/lunaqir-test ]] && break; sleep 0.1; done
[[ -S $runtime/lunaqir-test ]] || { cat "$runtime/weston.log" >&2; echo "wayland.sh: weston did not start" >&2; exit 1; }
export WAYLAND_DISPLAY=lunaqir-test QT_QPA_PLATFORM=wayland
# A headless compositor has no seat, and Qt's Wayland text input then
# crashes on the first key; a desktop always has a keyboard.
export QT_IM_MODULE=none

failed=()
for test in "$@"; do
  echo "== $(basename "$test") on Wayland"
  "$test" || failed+=("$(basename "$test")")
done
[[ ${#failed[@]} -eq 0 ]] || { echo "wayland.sh: failed on Wayland: ${failed[*]}" >&2; exit 1; }
