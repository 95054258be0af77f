#!/usr/bin/env bash
# Start-up time (from launch to the window on screen) and peak memory (after
# "Show Text", a search and a short walk) of Lunaqir beside a minimal Qt
# Widgets window, measured the same way in the same X session.
# Usage: startup.sh LUNAQIR MINIMAL_WINDOW [RUNS]
set -euo pipefail
lunaqir=$(realpath "$1")
minimal=$(realpath "$2")
runs=${3:-7}
out=$(mktemp -d)
source "$(dirname "$0")/../tests/x11_session.sh"
start_desktop 1280x800x24

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program as $app; $elapsed is the milliseconds until its window is viewable.
launch() {
  local program=$1 title=$2 t0
  t0=$(now_ms)
  "$program" >/dev/null 2>&1 &
  app=$!
  until window_named "$title" >/dev/null; do sleep 0.002; done
  elapsed=$(($(now_ms) - t0))
}

# What a user does first, at the same places in either window.
use() {
  local win=$1
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.3; }
  click $((544 + 119 + 45)) $((16 + 23 + 14))      # "Show Text"
  import -window "$win" "$out/shot.png"
  local sx sy
  read -r sx sy < <(convert "$out/shot.png" -crop 300x140+10+10 +repage txt:- |
    awk -F'[,: ]+' '/#000000/ {print $1 + 10, $2 + 10}' | sort -n -k1,1 -k2,2 | head -1) || true
  click "${sx:-60}" $((${sy:-30} - 6))
  click $((544 + 9 + 101)) $((16 + 87 + 14))       # "Vatremo"
  if wait_for 20 window_named lunaqir; then
    xdotool windowactivate --sync "$(window_named lunaqir)" key Return 2>/dev/null
    sleep 0.3
  fi
  click $((544 + 8 + 48)) $((16 + 144 + 12))       # "Red Ant"
  sleep 1.5
  click $((544 + 112 + 48)) $((16 + 144 + 12))     # "Stop Ant"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

measure() {
  local program=$1 title=$2 times=() rss=() anon=()
  for ((r = 0; r < runs; r++)); do
    launch "$program" "$title"
    times+=("$elapsed")
    if ((r < 3)); then
      sleep 0.5
      use "$(window_named "$title")"
      rss+=("$(awk '/VmHWM/ {print $2}' "/proc/$app/status")")
      anon+=("$(awk '/RssAnon/ {print $2}' "/proc/$app/status")")
    fi
    kill "$app"; wait "$app" 2>/dev/null || true
    sleep 0.5
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)" \
    "$(printf '%s\n' "${anon[@]}" | median)"
}

measure "$lunaqir" Lunaqir >"$out/lunaqir"
measure "$minimal" Minimal >"$out/minimal"
read -r lq_ms lq_kb lq_anon <"$out/lunaqir"
read -r mw_ms mw_kb mw_anon <"$out/minimal"

printf '%-52s %10s ms   (minimal window %s ms)\n' "start-up to window on screen, median of $runs" "$lq_ms" "$mw_ms"
printf '%-52s %10s MiB  (minimal window %s MiB)\n' "peak memory after text, search and walk" \
  "$((lq_kb / 1024))" "$((mw_kb / 1024))"
printf '%-52s %10s MiB  (minimal window %s MiB)\n' "  of which not backed by files (heap, images)" \
  "$((lq_anon / 1024))" "$((mw_anon / 1024))"
awk -v a="$lq_ms" -v b="$mw_ms" 'BEGIN {r = a / b; printf "%-52s %10.3f x    target <= 1.5      %s\n", "start-up / minimal window", r, r <= 1.5 ? "met" : "MISSED"}'
awk -v a="$lq_kb" -v b="$mw_kb" 'BEGIN {r = a / b; printf "%-52s %10.3f x    target <= 1.5      %s\n", "peak memory / minimal window", r, r <= 1.5 ? "met" : "MISSED"}'
