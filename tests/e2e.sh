#!/usr/bin/env bash
# Drives the real program in a real X server with a window manager, as a user
# would: types a text, clicks on a glyph, runs the search, reads the box and
# the screen. Usage: e2e.sh PROGRAM [OUTPUT_DIR]
set -euo pipefail
export QT_QPA_PLATFORM=xcb # the X server below, even when the caller's tests run offscreen
program=$(realpath "$1")
out=${2:-$PWD/e2e-out}
mkdir -p "$out"

source "$(dirname "$0")/x11_session.sh"
start_desktop 1280x800x24

"$program" >"$out/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 100 window_named Lunaqir || fail "the window did not appear"
win=$(window_named Lunaqir)
width() { xwininfo -id "$win" | awk '/Width:/ {print $2}'; }
maximised() { [[ $(width) -gt 1200 ]]; }
wait_for 50 maximised || fail "the window is not maximised ($(width) wide)"

# The panel sits at (544, 16); its controls at their places inside it.
click() { xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"; sleep 0.3; }
click $((544 + 9 + 55)) $((16 + 25 + 13))        # the text box
xdotool key ctrl+a
xdotool type --delay 40 'HW'
xdotool key Return
sleep 0.5
import -window "$win" "$out/text.png"

# The top of the leftmost black column of the H: click a little above it.
read -r sx sy < <(convert "$out/text.png" -crop 300x140+10+10 +repage txt:- |
  awk -F'[,: ]+' '/#000000/ {print $1 + 10, $2 + 10}' | sort -n -k1,1 -k2,2 | head -1)
[[ -n "${sx:-}" ]] || fail "no black text on the window"
click "$sx" $((sy - 6))
click $((544 + 9 + 101)) $((16 + 87 + 14))       # "Vatremo"

wait_for 50 window_named lunaqir || fail "no chain-length box titled lunaqir"
box=$(window_named lunaqir)
xdotool windowactivate --sync "$box" key Return
wait_for 50 sh -c "! xdotool getwindowname $box" || fail "the box did not close"
sleep 0.3
import -window "$win" "$out/traced.png"
zx=$((10 + 3 * sx)) zy=$((120 + 3 * sy))
[[ "$(pixel "$out/traced.png" "$zx" "$zy")" == "0,0,0" ]] || fail "no magnified outline at ($zx, $zy)"
[[ "$(pixel "$out/traced.png" $((zx + 400)) "$zy")" == "255,255,255" ]] || fail "stray drawing"

# The markers: a ring round the start pixel and its magnified place, in their own colour.
markers_in() { convert "$1" -crop "$2" +repage txt:- | grep -c -i '#E0009A' || true; }
[[ $(markers_in "$out/traced.png" 17x17+$((sx - 8))+$((sy - 8))) -gt 4 ]] || fail "no marker on the start pixel"
[[ $(markers_in "$out/traced.png" 17x17+$((zx - 8))+$((zy - 8))) -gt 4 ]] || fail "no marker on the magnified start"

# The panel dragged across the text and back leaves the text as it was.
same() { cmp -s <(convert "$1" -crop "$3" +repage rgb:-) <(convert "$2" -crop "$3" +repage rgb:-); }
xdotool mousemove --window "$win" $((544 + 100)) $((16 + 6)) mousedown 1
for x in 400 200 60 300 544; do
  xdotool mousemove --window "$win" $((x + 100)) $((16 + 6 + (x < 544 ? 20 : 0))); sleep 0.1
done
xdotool mouseup 1
sleep 0.3
import -window "$win" "$out/dragged.png"
same "$out/traced.png" "$out/dragged.png" 540x115+0+0 || fail "the panel's passing wiped the text"

# What is drawn stays drawn when the window is minimised and restored.
xdotool windowminimize --sync "$win"
xwininfo -id "$win" | grep -q IsUnMapped || fail "the window did not minimise"
xdotool windowactivate --sync "$win" 2>/dev/null
sleep 0.5
import -window "$win" "$out/restored.png"
[[ "$(pixel "$out/restored.png" "$zx" "$zy")" == "0,0,0" ]] || fail "the outline was lost on restoring the window"

# Zoomed in about the start pixel with Ctrl+wheel: blocks with a grid, the
# start pixel's block under the pointer; Ctrl+0 gives the window back, pixel
# for pixel.
xdotool mousemove --window "$win" "$sx" "$sy"
for _ in 1 2 3 4 5; do xdotool keydown ctrl click 4 keyup ctrl; sleep 0.15; done   # 1, 2, 3, 4, 6, 8
sleep 0.5
import -window "$win" "$out/zoomed.png"
grey=$(convert "$out/zoomed.png" -crop 160x160+$((sx - 80))+$((sy - 80)) +repage txt:- | grep -c -i '#808080' || true)
[[ $grey -gt 200 ]] || fail "no pixel grid at zoom 8 ($grey grey pixels)"
[[ "$(pixel "$out/zoomed.png" $((sx + 3)) $((sy + 3)))" == "0,0,0" ]] || fail "the start pixel is not a black block under the pointer"
xdotool key ctrl+0
sleep 0.5
import -window "$win" "$out/unzoomed.png"
same "$out/restored.png" "$out/unzoomed.png" 540x700+0+0 || fail "back at zoom 1 the window is not what it was"

# F4: the report beside the drawing, over its right part; F11: full screen.
dark_right() { convert "$1" -crop 400x300+$(($(width) - 420))+40 +repage -threshold 50% txt:- | grep -c '#000000' || true; }
[[ $(dark_right "$out/unzoomed.png") -eq 0 ]] || fail "something on the right before F4"
xdotool key F4
sleep 0.5
import -window "$win" "$out/report.png"
dark=$(dark_right "$out/report.png")
[[ $dark -gt 300 ]] || fail "no report panel with the report on the right after F4 ($dark dark pixels)"
xdotool key F4
xdotool key F11
full() { [[ $(xwininfo -id "$win" | awk '/Height:/ {print $2}') -eq 800 ]]; }
wait_for 30 full || fail "F11 did not make the window full screen"
xdotool key F11
wait_for 30 maximised || fail "F11 again did not give the maximised window back"
wait_for 30 sh -c "! xwininfo -id $win | grep -q 'Height: 800'" || fail "still full screen after F11 again"
sleep 0.5

# Step mode, by its keys alone: F6 shows the scan and the heading tests,
# zoomed in; Right steps on, Left back to where it was; F7 plays; Esc leaves,
# and the drawing was never touched.
orange_in() { convert "$1" txt:- | grep -c -i '#FF7A00' || true; }
xdotool key F6
sleep 2 # the zoom's badge and the scroll bars show for a moment
import -window "$win" "$out/step0.png"
[[ $(orange_in "$out/step0.png") -gt 50 ]] || fail "F6 shows no step (no orange marks)"
grey=$(convert "$out/step0.png" -crop 300x300+0+0 +repage txt:- | grep -c -i '#808080' || true)
[[ $grey -gt 100 ]] || fail "step mode did not zoom in"
xdotool key Right Right Right
sleep 0.4
import -window "$win" "$out/step3.png"
cmp -s <(convert "$out/step0.png" rgb:-) <(convert "$out/step3.png" rgb:-) && fail "Right did not step on"
xdotool key Left Left Left
sleep 1.5
import -window "$win" "$out/step0-again.png"
cmp -s <(convert "$out/step0.png" rgb:-) <(convert "$out/step0-again.png" rgb:-) || fail "back three steps is not step 0 again"
xdotool key F7
sleep 1
xdotool key F7
sleep 0.3
import -window "$win" "$out/played.png"
cmp -s <(convert "$out/step0.png" rgb:-) <(convert "$out/played.png" rgb:-) && fail "F7 did not play"
xdotool key Escape
sleep 0.4
import -window "$win" "$out/left-steps.png"
[[ $(orange_in "$out/left-steps.png") -eq 0 ]] || fail "Esc did not leave step mode"
xdotool key ctrl+0 F4
sleep 0.5
import -window "$win" "$out/after-steps.png"
same "$out/restored.png" "$out/after-steps.png" 540x700+0+0 || fail "step mode changed the drawing"

# The ant walks the outline (about 130 ms a step) until "Stop Ant".
red_in_copy() { convert "$1" -crop 500x420+400+300 +repage txt:- | grep -c '#FF0000' || true; }
click $((544 + 8 + 48)) $((16 + 144 + 12))      # "Red Ant"
sleep 2
import -window "$win" "$out/ant.png"
[[ $(red_in_copy "$out/ant.png") -gt 10 ]] || fail "no red ant on the copy"
click $((544 + 112 + 48)) $((16 + 144 + 12))    # "Stop Ant"
sleep 0.5
import -window "$win" "$out/stopped1.png"
sleep 0.6
import -window "$win" "$out/stopped2.png"
cmp -s <(convert "$out/stopped1.png" rgb:-) <(convert "$out/stopped2.png" rgb:-) || fail "the ant walks on after Stop Ant"

# Restored from maximised, the window stands where the form says, frame
# included; made smaller and larger again, it shows all it showed.
wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
outer() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  local l r t b
  read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
at_form_place() { [[ "$(outer)" == "95 165 777 323" ]]; }
wait_for 30 at_form_place || fail "restored to $(outer), not 95 165 777 323"
sleep 1.2 # the program settles its place for up to a second
xdotool windowsize "$win" 600 400
small() { [[ $(width) -eq 600 ]]; }
wait_for 30 small || fail "the window did not shrink ($(width) wide)"
sleep 0.3
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
wait_for 50 maximised || fail "the window did not maximise again ($(width) wide)"
sleep 0.5
import -window "$win" "$out/regrown.png"
# Beside and below the panel, whose buttons may show the pointer's hover.
for area in 540x700+0+0 1200x500+0+200; do
  same "$out/stopped2.png" "$out/regrown.png" "$area" || fail "shrinking and growing the window lost drawing ($area)"
done

# Closing the window mid-walk ends the program at once.
click $((544 + 8 + 48)) $((16 + 144 + 12))
sleep 1
xdotool windowactivate --sync "$win" key alt+F4
wait_for 20 sh -c "! kill -0 $app" || fail "the program did not end within 2 s of closing its window"
wait "$app" || fail "the program exited with status $?"
echo "e2e: passed"
