#!/usr/bin/env bash
# Tests the built Debian package as a user gets it: what it declares and
# holds, lintian's verdict, and the program unpacked into a private root
# (dpkg-deb -x, nothing installed) run from there: --version, a trace of a
# small picture without a display, and its window in Xvfb.
# Usage: package.sh DEB [OUTPUT_DIR]
set -euo pipefail
deb=$(realpath "$1")
out=${2:-$PWD/package-out}
mkdir -p "$out"
out=$(realpath "$out")

source "$(dirname "$0")/x11_session.sh"

version=$(dpkg-deb -f "$deb" Version)
[[ "$(dpkg-deb -f "$deb" Package)" == lunaqir ]] || fail "the package is not named lunaqir"

# The libraries come from dpkg-shlibdeps; the fonts are named by hand, since
# the program finds them through fontconfig, not by linking.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{print $1}')
for dep in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-arphic-bkai00mp fonts-liberation2; do
  grep -qx "$dep" <<<"$depends" || fail "Depends lacks $dep: $(dpkg-deb -f "$deb" Depends)"
done

lintian --fail-on error "$deb" >"$out/lintian.txt" 2>"$out/lintian.err" ||
  { cat "$out/lintian.txt" "$out/lintian.err" >&2; fail "lintian reports errors"; }
cat "$out/lintian.txt"

root=$out/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"

# Each file, and what `file` must say of it: a gzip header without a name
# shows that it was packed with -n.
while read -r path kind; do
  [[ -f "$root/$path" ]] || fail "the package lacks /$path"
  file -b "$root/$path" | grep -Eq "$kind" || fail "/$path is $(file -b "$root/$path"), not /$kind/"
done <<'EOF'
usr/bin/lunaqir                                          ^ELF 64-bit .*, stripped$
usr/share/applications/lunaqir.desktop                   text
usr/share/icons/hicolor/scalable/apps/lunaqir.svg        SVG
usr/share/icons/hicolor/16x16/apps/lunaqir.png           ^PNG image data, 16 x 16,
usr/share/icons/hicolor/32x32/apps/lunaqir.png           ^PNG image data, 32 x 32,
usr/share/icons/hicolor/48x48/apps/lunaqir.png           ^PNG image data, 48 x 48,
usr/share/icons/hicolor/64x64/apps/lunaqir.png           ^PNG image data, 64 x 64,
usr/share/icons/hicolor/128x128/apps/lunaqir.png         ^PNG image data, 128 x 128,
usr/share/icons/hicolor/256x256/apps/lunaqir.png         ^PNG image data, 256 x 256,
usr/share/metainfo/io.github.lunaqir.lunaqir.metainfo.xml XML
usr/share/man/man1/lunaqir.1.gz                          ^gzip compressed data, max compression
usr/share/doc/lunaqir/changelog.gz                       ^gzip compressed data, max compression
usr/share/doc/lunaqir/copyright                          text
EOF

desktop=$root/usr/share/applications/lunaqir.desktop
grep -qx 'Exec=lunaqir %f' "$desktop" || fail "the desktop entry does not pass a picture to the program"
for type in image/png image/jpeg image/x-portable-bitmap image/svg+xml; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not open $type"
done

metainfo=$root/usr/share/metainfo/io.github.lunaqir.lunaqir.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$out/appstream.txt" 2>&1 ||
  { cat "$out/appstream.txt" >&2; fail "the AppStream metainfo does not validate"; }
grep -q '<launchable type="desktop-id">lunaqir.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# The man page renders without groff's complaints and covers the window's
# controls and keys and the command line.
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$root/usr/share/man/man1/lunaqir.1.gz" >"$out/man.txt" 2>"$out/man.err"
[[ ! -s "$out/man.err" ]] || { cat "$out/man.err" >&2; fail "the man page has warnings"; }
for word in Vatremo 'Red Ant' "Keep Ant's Traces" F1 F3 Ctrl+V Ctrl+Shift+C Ctrl+S \
            'lunaqir trace' --limit --json --lang "lunaqir $version"; do
  grep -qF -- "$word" "$out/man.txt" || fail "the man page does not mention $word"
done

# The unpacked program, as on a text console: no display at all.
program=$root/usr/bin/lunaqir
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
shown=$(headless --version) || fail "--version failed"
[[ "$shown" =~ (^|[[:space:]])"$version"$ ]] || fail "--version says '$shown', the package is $version"

picture=$out/square.png
convert -size 20x20 xc:white -fill black -draw 'rectangle 7,7 12,12' "$picture"
# x y status: above the square, below it (nothing black down there), then a
# picture that is not there.
while read -r file x y want; do
  status=0
  headless trace "$file" "$x" "$y" --json </dev/null >"$out/trace.json" 2>"$out/trace.err" || status=$?
  [[ $status == "$want" ]] ||
    fail "trace $file $x $y exited $status, not $want: $(cat "$out/trace.err")"
done <<EOF
$picture 10 2 0
$picture 10 15 1
$out/missing.png 10 2 2
EOF
headless trace "$picture" 10 2 --json >"$out/trace.json"
grep -Eq '"start": *\[ *10, *7 *\]' "$out/trace.json" || fail "the trace did not start at (10, 7): $(cat "$out/trace.json")"
length=$(grep -Eo '"length": *[0-9]+' "$out/trace.json" | grep -Eo '[0-9]+$' || true)
[[ "${length:-0}" -gt 0 ]] || fail "no positive length in the report: $(cat "$out/trace.json")"

# The translation travels inside the program.
said=$(LANGUAGE=zh_TW headless trace "$picture" 10 2) || fail "trace in Chinese failed"
[[ $said == 起點像素："(10, 7)"* ]] || fail "the unpacked program does not speak Chinese: $said"
grep -q '^Comment\[zh_TW\]=' "$desktop" || fail "the desktop entry has no Chinese comment"

# The window, opened on the picture as the desktop entry does.
start_desktop 1280x800x24
QT_QPA_PLATFORM=xcb "$program" "$picture" >"$out/program.log" 2>&1 &
app=$!
pids+=("$app")
wait_for 150 window_named Lunaqir || fail "the unpacked program's window did not appear"
win=$(window_named Lunaqir)
xdotool windowactivate --sync "$win" key alt+F4
wait_for 50 sh -c "! kill -0 $app" || fail "the program did not end on closing its window"
wait "$app" || fail "the program exited with status $?"
echo "package: passed ($(basename "$deb"))"
