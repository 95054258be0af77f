#!/usr/bin/env bash
# Practice in the real program on a projector's 1024 x 768 screen, in
# English and in Chinese: an exercise opened from the command line takes
# the digits typed at once; a wrong code is shown where it went wrong, the
# student's move as a red arrow and the outline's as a green one, and the
# keys stay in the answer box; the right answer clears them; F8 leaves and
# starts another; a draw exercise answered by clicking its pixels is marked
# right. The window's verdicts, read back through the X selection, are
# those of `lunaqir check`.
# Usage: e2e_practice.sh PROGRAM [OUTPUT_DIR]
set -euo pipefail
export QT_QPA_PLATFORM=xcb # the X server below, even when the caller's tests run offscreen
program=$(realpath "$1")
out=${2:-$PWD/e2e-practice-out}
mkdir -p "$out"
out=$(realpath "$out")

source "$(dirname "$0")/x11_session.sh"
start_desktop 1024x768x24

# As view/step_overlay.h and ui/practice.cpp paint them.
miss='#E03030' found='#00B050' frame='#6060C0' start_dot='#E0009A'
# Each code's move, y down.
dx=(1 1 0 -1 -1 -1 0 1) dy=(0 -1 -1 -1 0 1 1 1)

code_id=C10-2 # 22 codes: room for a wrong one midway
draw_id=D10-5 # a closed code: its pixels and what they enclose
exercise() { "$program" exercise "$1" --json --answer; }
right=$(exercise "$code_id" | jq -r .answer)
code_start=$(exercise "$code_id" | jq -r '.start | join(" ")')
mapfile -t drawn_rows < <(exercise "$draw_id" | jq -r '.answer[]')
# One code changed, in the middle, to the opposite move: the two arrows
# then point away from each other.
at=$((${#right} / 2)) # 1-based, as the verdict counts
took=${right:at-1:1}
wrong=${right:0:at-1}$(((took + 4) % 8))${right:at}
verdict=$("$program" check "$code_id" "$wrong" --json) && fail "check took the wrong answer $wrong"
[[ $(jq -r '.kind_of_mistake, .position' <<<"$verdict" | paste -sd' ') == "wrong_code $at" ]] ||
  fail "check did not find code $at wrong: $verdict"

# Pixels of one colour, in the whole picture or the part given as WxH+X+Y.
count() {
  convert "$1" ${3:+-crop "$3"} +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The grid from its frame, drawn 2 pixels wide just outside the exercise:
# sets zoom, and left and top, where the exercise's pixel (0, 0) begins.
grid() {
  local box w h x y
  [[ $(count "$1" "$frame") -gt 0 ]] || fail "no exercise's frame in $(basename "$1")"
  box=$(convert "$1" -fill black +opaque "$frame" -fill white -opaque "$frame" -format '%@' info:)
  IFS='x+' read -r w h x y <<<"$box"
  zoom=$(((w - 4) / $2))
  ((zoom >= 8 && zoom * $2 + 4 == w && zoom * $3 + 4 == h)) || fail "a frame of ${box} is not a ${2}x${3} grid"
  left=$((x + 2)) top=$((y + 2))
}

# The exercise and a margin of a pixel round it, where the marks are drawn.
around() { echo "$((($1 + 2) * zoom))x$((($2 + 2) * zoom))+$((left - zoom))+$((top - zoom))"; }

# Whether the arrow of COLOUR leaves the centre of the exercise's pixel X Y
# toward the neighbour of CODE: its colour a quarter of a pixel that way.
arrow() {
  local half=$((zoom / 8 + 1))
  local cx=$((left + $3 * zoom + zoom / 2)) cy=$((top + $4 * zoom + zoom / 2))
  local ax=$((cx + dx[$5] * zoom / 4)) ay=$((cy + dy[$5] * zoom / 4))
  [[ $(count "$1" "$2" "$((2 * half + 1))x$((2 * half + 1))+$((ax - half))+$((ay - half))") -gt 0 ]]
}

# Where the report panel (the right half) first changed from BEFORE to
# AFTER: the left end of the topmost line that did, as "X Y" in the window.
changed() {
  local panel=$(($(identify -format %w "$2") / 2))
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null |
    convert - -crop "x+$panel+0" +repage txt:- |
    awk -F'[,: ]+' -v panel="$panel" '/#FFFFFF/ {n[$2]++; if (!($2 in x) || $1 < x[$2]) x[$2] = $1}
      END {for (y in n) if (n[y] > 5 && (top == "" || y + 0 < top)) top = y + 0; if (top != "") print panel + x[top], top}'
}

# The verdict the window says, after Enter was pressed between BEFORE and
# AFTER: a triple click on its first line selects it, and the X selection
# gives it back. The label takes the keys.
said() {
  local x y text
  read -r x y < <(changed "$1" "$2") || fail "no verdict appeared in the report panel ($lang)"
  xdotool mousemove --window "$win" $((x + 2)) $((y + 6)) click --repeat 3 --delay 80 1
  sleep 0.3
  text=$(xclip -selection primary -o)
  echo "$text" >>"$shots/verdicts.txt"
  echo "$text"
}

for lang in en zh_TW; do
  shots=$out/$lang
  mkdir -p "$shots"
  check() { "$program" check --lang "$lang" "$@"; }
  launch() {
    "$program" --lang "$lang" --exercise "$1" >"$shots/program-$1.log" 2>&1 &
    app=$!
    pids+=("$app")
    wait_for 100 window_named Lunaqir || fail "the window did not appear ($lang)"
    win=$(window_named Lunaqir)
    maximised() { [[ $(xwininfo -id "$win" | awk '/Width:/ {print $2}') -gt 1000 ]]; }
    wait_for 50 maximised || fail "the window is not maximised ($lang)"
    practising() { import -window "$win" "$shots/opening.png" && [[ $(count "$shots/opening.png" "$frame") -gt 0 ]]; }
    wait_for 50 practising || fail "$1 did not open in practice ($lang)"
  }
  quit() {
    xdotool key alt+F4
    wait_for 30 sh -c "! kill -0 $app" || fail "the program did not end ($lang)"
  }
  shot() { sleep "${2:-0.4}"; import -window "$win" "$shots/$1.png"; }

  # The digits typed straight away go to the answer box: one wrong code.
  launch "$code_id"
  shot opened
  xdotool type --delay 30 "$wrong"
  shot typed-wrong
  xdotool key Return
  shot wrong-step
  grid "$shots/wrong-step.png" 10 10
  # The pixel the wrong code was taken from: the start, moved by the codes before.
  read -r x y <<<"$code_start"
  for ((i = 0; i < at - 1; i++)); do
    c=${right:i:1}
    x=$((x + dx[c])) y=$((y + dy[c]))
  done
  arrow "$shots/wrong-step.png" "$miss" "$x" "$y" $(((took + 4) % 8)) ||
    fail "no red arrow of the code typed at ($x, $y) ($lang)"
  arrow "$shots/wrong-step.png" "$found" "$x" "$y" "$took" ||
    fail "no green arrow of the outline's code at ($x, $y) ($lang)"
  arrow "$shots/wrong-step.png" "$miss" "$x" "$y" "$took" &&
    fail "the red arrow points the outline's way at ($x, $y) ($lang)"

  # Still in the answer box, the keys replace it with the right answer.
  xdotool key ctrl+a
  xdotool type --delay 30 "$right"
  shot typed-right
  xdotool key Return
  shot right
  grid "$shots/right.png" 10 10
  for colour in "$miss" "$found"; do
    [[ $(count "$shots/right.png" "$colour" "$(around 10 10)") -eq 0 ]] ||
      fail "$colour still drawn over the right answer ($lang)"
  done
  [[ "$(said "$shots/typed-right.png" "$shots/right.png")" == "$(check "$code_id" "$right")" ]] ||
    fail "the window's verdict on the right answer is not check's ($lang)"
  # The wrong answer's verdict too, typed again into the box clicked, found
  # where the first digits typed changed the panel.
  read -r x y < <(changed "$shots/opened.png" "$shots/typed-wrong.png") || fail "the answer box not found ($lang)"
  xdotool mousemove --window "$win" $((x + 40)) $((y + 6)) click 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$wrong"
  shot typed-wrong-again
  xdotool key Return
  shot wrong-again
  [[ "$(said "$shots/typed-wrong-again.png" "$shots/wrong-again.png")" == "$(check "$code_id" "$wrong")" ]] ||
    fail "the window's verdict on the wrong answer is not check's ($lang)"

  # F8 leaves practice, and again gives a new exercise.
  xdotool key F8
  shot left
  [[ $(count "$shots/left.png" "$frame") -eq 0 ]] || fail "F8 did not leave practice ($lang)"
  xdotool key F8
  shot again
  [[ $(count "$shots/again.png" "$frame") -gt 0 ]] || fail "F8 did not start another exercise ($lang)"
  quit

  # A draw exercise: each of its pixels clicked on the grid, the last one
  # after a first Enter that is marked wrong.
  launch "$draw_id"
  shot draw-open
  height=${#drawn_rows[@]} width=${#drawn_rows[0]}
  grid "$shots/draw-open.png" "$width" "$height"
  clicks=()
  for ((y = 0; y < height; y++)); do
    for ((x = 0; x < width; x++)); do
      [[ ${drawn_rows[y]:x:1} == '#' ]] && clicks+=("$x $y")
    done
  done
  click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove --window "$win" $((left + x * zoom + zoom / 2)) $((top + y * zoom + zoom / 2)) click 1
    sleep 0.15
  }
  for ((i = 0; i + 1 < ${#clicks[@]}; i++)); do click "${clicks[i]}"; done
  partial=("${drawn_rows[@]}")
  read -r x y <<<"${clicks[-1]}"
  partial[y]=${partial[y]:0:x}.${partial[y]:x+1}
  shot draw-partial
  xdotool key Return
  shot draw-partial-marked
  marked=$(said "$shots/draw-partial.png" "$shots/draw-partial-marked.png")
  expected=$(check "$draw_id" "$(printf '%s\n' "${partial[@]}")") && fail "check took the drawing a pixel short ($lang)"
  [[ "$marked" == "$expected" ]] || fail "the window's verdict on a pixel short is not check's: $marked ($lang)"

  # The last pixel's click gives the answer box back its keys.
  click "${clicks[-1]}"
  shot draw-full
  xdotool key Return
  shot drawn
  marked=$(said "$shots/draw-full.png" "$shots/drawn.png")
  expected=$(check "$draw_id" "$(printf '%s\n' "${drawn_rows[@]}")") || fail "check did not take the answer ($lang)"
  [[ "$marked" == "$expected" ]] || fail "the window's verdict on the drawing is not check's: $marked ($lang)"
  # The grid as drawn, read back a fifth into each pixel, clear of the start's dot.
  grid "$shots/drawn.png" "$width" "$height"
  seen=$(convert "$shots/drawn.png" -crop "$((width * zoom))x$((height * zoom))+$left+$top" +repage \
    -define sample:offset=20 -sample "${width}x${height}!" txt:- |
    awk -F'[,: ]+' -v w="$width" 'NR > 1 {printf "%s%s", ($0 ~ /#000000/ ? "#" : "."), ($1 == w - 1 ? "\n" : "")}')
  [[ "$seen" == "$(printf '%s\n' "${drawn_rows[@]}")" ]] || fail "the grid shows another drawing ($lang):
$seen"
  [[ $(count "$shots/drawn.png" "$start_dot") -gt 0 ]] || fail "no start dot on the drawing ($lang)"
  [[ $(count "$shots/drawn.png" "$miss" "$(around "$width" "$height")") -eq 0 ]] ||
    fail "red over the right drawing ($lang)"
  quit
done
echo "e2e_practice: passed"
