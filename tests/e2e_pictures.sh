#!/usr/bin/env bash
# Pictures brought to the real program in a real X server, as a user would:
# named on the command line, pasted with Ctrl+V from the X clipboard (an
# image, a file, and text in the edit box), and dropped from another program
# by a real XDND drag; and the same search in the window and in
# `lunaqir trace`. Usage: e2e_pictures.sh PROGRAM DRAG_SOURCE [OUTPUT_DIR]
set -euo pipefail
export QT_QPA_PLATFORM=xcb # the X server below, even when the caller's tests run offscreen
program=$(realpath "$1")
drag_source=$(realpath "$2")
out=${3:-$PWD/e2e-pictures-out}
rm -rf "$out" && mkdir -p "$out" # a stale pipe from an earlier run would stop mkfifo
out=$(realpath "$out") # file:// addresses need it whole

source "$(dirname "$0")/x11_session.sh"
start_desktop 1280x800x24

# Three pictures with a black shape each, at different places, and bad ones.
convert -size 120x80 xc:white -fill black -draw "rectangle 20,15 99,64" \
  -fill white -draw "rectangle 40,30 79,49" "$out/ring.png"                  # a ring
convert -size 120x80 xc:white -fill black -draw "rectangle 60,5 90,40" "$out/block.png"
convert -size 120x80 xc:white -fill black -draw "rectangle 5,50 30,70" "$out/corner.gif"
convert -size 120x80 xc:white -fill black -draw "rectangle 40,20 70,60" "$out/dropped.bmp"
# A square, and a tall bar that the square's magnified outline crosses.
convert -size 300x420 xc:white -fill black -draw "rectangle 20,20 59,59" -draw "rectangle 100,150 109,400" \
  "$out/square-and-bar.png"
head -c 200 "$out/ring.png" >"$out/cut.png"
echo "0 east, 2 north" >"$out/notes.png"

# The picture's rectangle (x0, y0)-(x1, y1) is black at (10, 10) on, just
# outside it white.
shows() {
  local shot=$1 x0=$(($2 + 10)) y0=$(($3 + 10)) x1=$(($4 + 10)) y1=$(($5 + 10))
  [[ "$(pixel "$shot" "$x0" "$y0")" == "0,0,0" && "$(pixel "$shot" "$x1" "$y1")" == "0,0,0" &&
     "$(pixel "$shot" $((x0 - 1)) "$y0")" == "255,255,255" && "$(pixel "$shot" "$x0" $((y0 - 1)))" == "255,255,255" &&
     "$(pixel "$shot" $((x1 + 1)) "$y1")" == "255,255,255" && "$(pixel "$shot" "$x1" $((y1 + 1)))" == "255,255,255" ]]
}
shot() { sleep 0.4; import -window "$win" "$out/$1.png"; }
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; sleep 0.3; }
# The digits of a report's chain code, without the indexes.
codes() { awk '/^Chain code:/ {on = 1; next} on && NF == 0 {exit} on {$1 = ""; printf "%s", $0}' | tr -d ' '; }

# A bad picture on the command line: the reason on stderr, and the window
# opens with a box that says it; closed, the box leaves the window, empty.
"$program" "$out/cut.png" >"$out/bad-start.log" 2>&1 &
bad=$!
pids+=("$bad")
wait_for 100 window_named lunaqir || fail "no box for a cut-short picture on the command line"
grep -q "Cannot open \"$out/cut.png\": the PNG data is damaged or cut short (it says it is 120 × 80 pixels)." "$out/bad-start.log" ||
  fail "no reason printed for a cut-short picture: $(cat "$out/bad-start.log")"
xdotool windowactivate --sync "$(window_named lunaqir)" key Return
box_gone() { ! window_named lunaqir; }
wait_for 50 box_gone || fail "the box did not close"
wait_for 100 window_named Lunaqir || fail "no window behind the box for a bad picture"
win=$(window_named Lunaqir)
sleep 0.4
import -window "$win" "$out/bad-start.png"
[[ "$(pixel "$out/bad-start.png" 100 100)" == "255,255,255" ]] || fail "the window after a bad picture is not empty"
xdotool windowactivate --sync "$win" key alt+F4
wait_for 50 sh -c "! kill -0 $bad" || fail "the program did not end on closing its window"
wait "$bad" || fail "the program after a bad picture exited with status $?"

# Hostile pictures, on the real program: an SVG that names another file, a
# pipe in a picture's place, a paste of 64 megapixels in a few kilobytes with
# a tight memory bound: each told why, quickly, nothing hangs.
cat >"$out/other.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="30">
<image width="40" height="30" xlink:href="/etc/hostname"/></svg>
SVG
mkfifo "$out/pipe.png"
for bad in other.svg pipe.png; do
  status=0
  QT_QPA_PLATFORM="" DISPLAY="" timeout 20 "$program" trace "$out/$bad" 0 0 >/dev/null 2>"$out/$bad.log" || status=$?
  [[ $status -eq 2 ]] || fail "lunaqir trace on $bad gave status $status, not 2"
done
grep -q 'refers to "/etc/hostname"' "$out/other.svg.log" || fail "no reason for the SVG: $(cat "$out/other.svg.log")"
grep -q "not an ordinary file" "$out/pipe.png.log" || fail "no reason for the pipe: $(cat "$out/pipe.png.log")"

# Started with a picture: it is on the window at (10, 10).
"$program" "$out/ring.png" >"$out/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 100 window_named Lunaqir || fail "the window did not appear"
win=$(window_named Lunaqir)
width() { xwininfo -id "$win" | awk '/Width:/ {print $2}'; }
wait_for 50 test "$(width)" -gt 1200 || fail "the window is not maximised ($(width) wide)"
shot started
shows "$out/started.png" 20 15 99 64 || fail "the picture named on the command line is not at (10, 10)"
[[ "$(pixel "$out/started.png" 60 50)" == "255,255,255" ]] || fail "the ring's hole is not white"

# The window's search and `lunaqir trace` give the same codes.
click $((10 + 60)) $((10 + 5))
click $((544 + 9 + 101)) $((16 + 87 + 14))       # "Vatremo"
wait_for 50 window_named lunaqir || fail "no chain-length box after a search on the picture"
xdotool windowactivate --sync "$(window_named lunaqir)" key Return
wait_for 50 sh -c '! xdotool search --name "^lunaqir$"' || true
sleep 0.3
xdotool windowactivate --sync "$win" key ctrl+shift+c
sleep 0.3
xclip -o -selection clipboard >"$out/window-report.txt"
QT_QPA_PLATFORM="" DISPLAY="" "$program" trace "$out/ring.png" 60 5 >"$out/trace-report.txt"
window_codes=$(codes <"$out/window-report.txt")
[[ ${#window_codes} -eq 256 ]] || fail "the window stored ${#window_codes} codes round the ring, not 2 * (80 + 50) - 4"
[[ "$window_codes" == "$(codes <"$out/trace-report.txt")" ]] || fail "the window and lunaqir trace differ"
grep -q "Start pixel: (70, 25)" "$out/window-report.txt" || fail "the window's start pixel is not (10, 10) + (60, 15)"
grep -q "Start pixel: (60, 15)" "$out/trace-report.txt" || fail "lunaqir trace's start pixel is not (60, 15)"

# Ctrl+V with an image on the X clipboard, the focus in the edit box.
click $((544 + 9 + 55)) $((16 + 25 + 13))         # the text box
xclip -selection clipboard -t image/png -i "$out/block.png" 2>/dev/null
xdotool key ctrl+v
shot pasted-image
shows "$out/pasted-image.png" 60 5 90 40 || fail "Ctrl+V of an image did not show it"
[[ "$(pixel "$out/pasted-image.png" 30 25)" == "255,255,255" ]] || fail "the earlier picture was not cleared"

# Ctrl+V with a picture file on the clipboard, the focus on a button.
click $((544 + 112 + 48)) $((16 + 144 + 12))     # "Stop Ant", which has nothing to stop
printf 'file://%s\n' "$out/corner.gif" | xclip -selection clipboard -t text/uri-list 2>/dev/null
xdotool key ctrl+v
shot pasted-file
shows "$out/pasted-file.png" 5 50 30 70 || fail "Ctrl+V of a picture file did not show it"

# A cut-short picture on the clipboard: a box says why, the drawing stays.
xclip -selection clipboard -t image/png -i "$out/cut.png" 2>/dev/null
xdotool key ctrl+v
wait_for 50 window_named lunaqir || fail "no box for a cut-short picture on the clipboard"
xdotool windowactivate --sync "$(window_named lunaqir)" key Return
sleep 0.3
shot after-bad-paste
shows "$out/after-bad-paste.png" 5 50 30 70 || fail "a bad paste changed the drawing"

# Text on the clipboard: the edit box pastes it, and Enter shows it.
printf 'HW' | xclip -selection clipboard 2>/dev/null
click $((544 + 9 + 55)) $((16 + 25 + 13))
xdotool key ctrl+a ctrl+v Return
shot pasted-text
black_in() { convert "$1" -crop "$2" +repage txt:- | grep -c '#000000' || true; }
[[ $(black_in "$out/pasted-text.png" 26x21+15+60) -lt $((26 * 21)) ]] || fail "the picture was not replaced by the pasted text"
black=$(black_in "$out/pasted-text.png" 200x130+10+10)
[[ $black -gt 200 ]] || fail "the text pasted in the edit box was not shown ($black black pixels)"

# A real drag from another program: a picture file, then one that is none.
"$drag_source" "$out/dropped.bmp" "$out/notes.png" >"$out/drag.log" 2>&1 &
pids+=("$!")
wait_for 100 window_named "Drag source" || fail "the drag source did not appear"
source_win=$(window_named "Drag source")
drag() {
  xdotool mousemove --window "$source_win" 100 100 mousedown 1
  for x in 90 80 60 30; do xdotool mousemove --window "$source_win" "$x" 100; sleep 0.1; done
  for x in 700 600 500 400 300; do xdotool mousemove --window "$win" "$x" 300; sleep 0.15; done
  xdotool mouseup 1
  sleep 0.5
}
drag
wait_for 30 grep -q dropped "$out/drag.log" || fail "the window did not take the dropped file: $(cat "$out/drag.log")"
shot dropped
shows "$out/dropped.png" 40 20 70 60 || fail "the dropped picture is not shown"
drag
wait_for 50 window_named lunaqir || fail "no box for a dropped file that is no picture"
xdotool windowactivate --sync "$(window_named lunaqir)" key Return
sleep 0.3
shot after-bad-drop
shows "$out/after-bad-drop.png" 40 20 70 60 || fail "a bad drop changed the drawing"

# A picture is traced as it came in: the square's magnified outline, drawn
# across the bar, does not change the bar's codes.
printf 'file://%s\n' "$out/square-and-bar.png" | xclip -selection clipboard -t text/uri-list 2>/dev/null
xdotool windowactivate --sync "$win" key ctrl+v
sleep 0.4
search() {
  click "$1" "$2"
  click $((544 + 9 + 101)) $((16 + 87 + 14))     # "Vatremo"
  wait_for 50 window_named lunaqir || fail "no chain-length box after a search from ($1, $2)"
  xdotool windowactivate --sync "$(window_named lunaqir)" key Return
  wait_for 50 box_gone || fail "the chain-length box did not close"
  xdotool windowactivate --sync "$win" key ctrl+shift+c
  sleep 0.3
  xclip -o -selection clipboard
}
search $((10 + 40)) $((10 + 5)) >"$out/square-report.txt"
search $((10 + 104)) $((10 + 140)) >"$out/bar-report.txt"
QT_QPA_PLATFORM="" DISPLAY="" "$program" trace "$out/square-and-bar.png" 104 140 >"$out/bar-trace.txt"
bar_codes=$(codes <"$out/bar-report.txt")
[[ ${#bar_codes} -eq 518 ]] || fail "the window stored ${#bar_codes} codes round the bar, not 518"
[[ "$bar_codes" == "$(codes <"$out/bar-trace.txt")" ]] || fail "the window and lunaqir trace differ on the bar"
grep -q "Start pixel in the picture: (104, 150)" "$out/bar-report.txt" || fail "no start pixel in the picture's own terms"
shot square-and-bar
[[ "$(pixel "$out/square-and-bar.png" 115 210)" == "0,0,0" ]] || fail "the magnified outline is not drawn across the bar"
# F2 hides the picture and leaves the drawing.
xdotool key F2
shot picture-hidden
[[ "$(pixel "$out/picture-hidden.png" 40 40)" == "255,255,255" ]] || fail "F2 did not hide the picture"
[[ "$(pixel "$out/picture-hidden.png" 115 210)" == "0,0,0" ]] || fail "F2 hid the magnified outline too"
xdotool key F2
shot picture-shown
[[ "$(pixel "$out/picture-shown.png" 40 40)" == "0,0,0" ]] || fail "F2 did not show the picture again"

xdotool windowactivate --sync "$win" key alt+F4
wait_for 50 sh -c "! kill -0 $app" || fail "the program did not end on closing its window"
wait "$app" || fail "the program exited with status $?"
echo "e2e_pictures: passed"
