#!/usr/bin/env bash
# Start-up time (from launch to the window on screen) and peak memory (after
# "Show Text", a search and a short walk) of Lunaqir beside a minimal Qt
# Widgets window, measured the same way in the same X session. The two are
# run in turns, RUNS pairs (15 unless given), so that whatever else the
# machine does falls on both alike; each figure is the median of its runs,
# and each ratio the ratio of the medians. Peak memory is VmHWM, the
# process's resident high-water mark, read before it is stopped.
# Usage: startup.sh LUNAQIR MINIMAL_WINDOW [RUNS]
set -euo pipefail
lunaqir=$(realpath "$1")
minimal=$(realpath "$2")
runs=${3:-15}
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

# One run: start-up in ms, peak and anonymous resident memory in KiB.
measure_once() {
  local program=$1 title=$2
  launch "$program" "$title"
  sleep 0.5
  use "$(window_named "$title")"
  echo "$elapsed $(awk '/VmHWM/ {print $2}' "/proc/$app/status") $(awk '/RssAnon/ {print $2}' "/proc/$app/status")"
  kill "$app"
  wait "$app" 2>/dev/null || true
  sleep 0.5
}

load_before=$(cut -d" " -f1-3 /proc/loadavg)
: >"$out/lunaqir"
: >"$out/minimal"
for ((r = 0; r < runs; r++)); do
  measure_once "$lunaqir" Lunaqir >>"$out/lunaqir"
  measure_once "$minimal" Minimal >>"$out/minimal"
done
column_median() { awk -v c="$1" '{print $c}' "$2" | median; }
lq_ms=$(column_median 1 "$out/lunaqir") lq_kb=$(column_median 2 "$out/lunaqir") lq_anon=$(column_median 3 "$out/lunaqir")
mw_ms=$(column_median 1 "$out/minimal") mw_kb=$(column_median 2 "$out/minimal") mw_anon=$(column_median 3 "$out/minimal")

printf "load average before and after: %s, %s\n" "$load_before" "$(cut -d" " -f1-3 /proc/loadavg)"
printf '%-52s %10s ms   (minimal window %s ms)\n' "start-up to window on screen, median of $runs pairs" "$lq_ms" "$mw_ms"
printf '%-52s %10s MiB  (minimal window %s MiB)\n' "peak memory after text, search and walk" \
  "$((lq_kb / 1024))" "$((mw_kb / 1024))"
printf '%-52s %10s MiB  (minimal window %s MiB)\n' "  of which not backed by files (heap, images)" \
  "$((lq_anon / 1024))" "$((mw_anon / 1024))"
awk -v a="$lq_ms" -v b="$mw_ms" 'BEGIN {r = a / b; printf "%-52s %10.3f x    target <= 1.2      %s\n", "start-up / minimal window", r, r <= 1.2 ? "met" : "MISSED"}'
awk -v a="$lq_kb" -v b="$mw_kb" 'BEGIN {r = a / b; printf "%-52s %10.3f x    target <= 1.5      %s\n", "peak memory / minimal window", r, r <= 1.5 ? "met" : "MISSED"}'
