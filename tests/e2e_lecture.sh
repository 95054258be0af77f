#!/usr/bin/env bash
# The real program on a projector's 1024 x 768 screen, in English and in
# Chinese, driven by its keys: zoom about the pointer, step mode with its
# report beside it and the view given back on Esc, and the ant on the third
# of three characters, leaving no red outside its copy.
# Usage: e2e_lecture.sh PROGRAM [OUTPUT_DIR]
set -euo pipefail
export QT_QPA_PLATFORM=xcb # the X server below, even when the caller's tests run offscreen
program=$(realpath "$1")
out=${2:-$PWD/e2e-lecture-out}
mkdir -p "$out"
out=$(realpath "$out")

source "$(dirname "$0")/x11_session.sh"
start_desktop 1024x768x24

for lang in en zh_TW; do
  shots=$out/$lang
  mkdir -p "$shots"
  "$program" --lang "$lang" >"$shots/program.log" 2>&1 &
  app=$!
  pids+=("$app")
  wait_for 100 window_named Lunaqir || fail "the window did not appear ($lang)"
  win=$(window_named Lunaqir)
  maximised() { [[ $(xwininfo -id "$win" | awk '/Width:/ {print $2}') -gt 1000 ]]; }
  wait_for 50 maximised || fail "the window is not maximised ($lang)"
  sleep 0.5
  shot() { sleep "${2:-0.5}"; import -window "$win" "$shots/$1.png"; }
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.3; }

  # Three dots; the third lies beyond the first character's square.
  click $((544 + 9 + 55)) $((16 + 25 + 13))
  xdotool key ctrl+a
  xdotool type --delay 40 '. . .'
  xdotool key Return
  shot text
  # Each dot's leftmost black column, left to right, and the third one's top.
  mapfile -t columns < <(convert "$shots/text.png" -crop 500x120+0+0 +repage txt:- |
    awk -F'[,: ]+' '/#000000/ {print $1}' | sort -n -u)
  [[ ${#columns[@]} -gt 0 ]] || fail "no dots drawn ($lang)"
  starts=("${columns[0]}")
  for ((i = 1; i < ${#columns[@]}; i++)); do
    ((columns[i] > columns[i - 1] + 1)) && starts+=("${columns[i]}")
  done
  [[ ${#starts[@]} -eq 3 ]] || fail "not three dots but ${#starts[@]} ($lang)"
  dx=$((starts[2] + 2))
  dy=$(convert "$shots/text.png" -crop "1x120+$dx+0" +repage txt:- | awk -F'[,: ]+' '/#000000/ && !done {print $2; done = 1}')

  # Ctrl++ over the dot: it stays under the pointer, at zoom 2, 3 and 4.
  xdotool mousemove --window "$win" "$dx" $((dy + 2))
  xdotool key ctrl+plus ctrl+plus ctrl+plus
  shot zoomed 2
  [[ "$(pixel "$shots/zoomed.png" "$dx" $((dy + 2)))" == "0,0,0" ]] || fail "Ctrl++ zoomed away from the pointer ($lang)"
  xdotool key ctrl+0
  sleep 2 # the zoom's badge goes

  # The search on the third dot, its box answered, then step mode and back.
  click "$dx" $((dy - 3))
  click $((544 + 9 + 101)) $((16 + 87 + 14))
  wait_for 50 window_named lunaqir || fail "no chain-length box ($lang)"
  xdotool windowactivate --sync "$(window_named lunaqir)" key Return
  sleep 0.5
  xdotool mousemove --window "$win" 5 700
  shot before-steps 1.5
  xdotool key F6
  shot step0 2
  grid=$(convert "$shots/step0.png" -crop 400x400+0+200 +repage txt:- | grep -c -i '#808080' || true)
  [[ $grid -gt 300 ]] || fail "step mode did not zoom in ($lang)"
  xdotool key Right Right
  shot step2 1.5
  xdotool key Escape
  shot after-steps 2
  # The drawing as it was; the report panel that step mode opened stays.
  cmp -s <(convert "$shots/before-steps.png" -crop 500x740+0+0 rgb:-) \
    <(convert "$shots/after-steps.png" -crop 500x740+0+0 rgb:-) ||
    fail "Esc did not give back the view as it was before step mode ($lang)"

  # The ant on the third dot, "Keep Ant's Traces" off. Its enlarged outline
  # lies under the panel at this size, so the view scrolls to it and to the
  # ant's copy, set below it to spare it: two bands of black rows left of the
  # panel. When the ant is done, red lies only about the lower band, the copy.
  click $((544 + 8 + 48)) $((16 + 144 + 12))
  sleep 8
  shot walked
  convert "$shots/walked.png" -crop 505x749+0+0 +repage txt:- >"$shots/walked.txt"
  read -r outline_end copy_top copy_end copy_left copy_right < <(awk -F'[,: ]+' '
    /#000000/ { black[$2] = 1; if (!($2 in left) || $1 < left[$2]) left[$2] = $1; if ($1 > right[$2]) right[$2] = $1 }
    END {
      for (y = 0; y < 749; y++) if (y in black) {
        if (last != "" && y > last + 5 && gap == "") { gap = y; outline_end = last }
        if (gap != "") { copy_end = y; if (l == "" || left[y] < l) l = left[y]; if (right[y] > r) r = right[y] }
        last = y
      }
      print outline_end + 0, gap + 0, copy_end + 0, l + 0, r + 0
    }' "$shots/walked.txt")
  ((copy_top > outline_end && copy_end - copy_top > 20)) ||
    fail "no copy of the outline below the enlarged one ($lang)"
  stray=$(awk -F'[,: ]+' -v top="$copy_top" -v bottom="$copy_end" -v left="$copy_left" -v right="$copy_right" '
    tolower($0) ~ /#ff0000/ && ($2 < top - 30 || $2 > bottom + 30 || $1 < left - 40 || $1 > right + 40) { n++ }
    END { print n + 0 }' "$shots/walked.txt")
  [[ $stray -eq 0 ]] || fail "the ant left $stray red pixels outside its copy ($lang)"
  on_copy=$(grep -c -i '#FF0000' "$shots/walked.txt" || true)
  [[ $on_copy -gt 0 ]] || fail "no ant on its copy ($lang)"

  xdotool windowactivate --sync "$win" key alt+F4
  wait_for 30 sh -c "! kill -0 $app" || fail "the program did not end ($lang)"
done
echo "e2e_lecture: passed"
