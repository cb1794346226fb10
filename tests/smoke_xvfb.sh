#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager, drives its
# controls like a user and checks what the window shows: maximised, the side
# panel a third of the width plus 20 at the right, the captions in it, and a
# diagram area identical, pixel for pixel, to orvanta-render's picture of the
# same topic, speed and client size.
set -euo pipefail

orvanta=$(realpath "$1")
render=$(realpath "$2")

# A display of its own, with a window manager.
source "$(dirname "$0")/xvfb_display.sh"
begin_session
start_display

cd "$work" # no language files here
# Settings of this run's own: the scale and full screen it sets stay here.
export XDG_CONFIG_HOME="$work/config"
LC_ALL=C LANG=C "$orvanta" >"$work/out.log" 2>&1 &
pids+=($!)
wid=""
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the main window did not appear"

geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
# What the checks below wait for, they wait for by the clock and go on as
# soon as it is there: on a machine busy with other work the window may take
# seconds to be maximised or redrawn, and that is no fault of the program's.
# The maximised size arrives in a second resize.
end=$(( SECONDS + 20 ))
while read -r X Y W H < <(geometry); (( W != 1280 && SECONDS < end )); do sleep 0.2; done
sleep 0.5
read -r X Y W H < <(geometry)
echo "client area ${W}x${H} at ${X},${Y}"
[ "$W" -eq 1280 ] || fail "not maximised: width $W"
[ "$H" -gt 700 ] && [ "$H" -lt 800 ] || fail "not maximised: height $H"

panelW=$(( W / 3 + 20 ))
diagW=$(( W - panelW ))
diagH=$(( H - 56 ))
panelH=$(( H - 56 ))

pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" +repage info:; }

shoot() { # $1: name
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${W}x${H}+${X}+${Y}" +repage "$work/$1.png"
}

measure() { # the client area as it is now
  read -r X Y W H < <(geometry)
  panelW=$(( W / 3 + 20 ))
  diagW=$(( W - panelW ))
  diagH=$(( H - 56 ))
  panelH=$(( H - 56 ))
}

same_diagram() { # $1: screenshot name, $2..: render arguments
  local name=$1; shift
  "$render" --size "${W}x${H}" --out "$work/ref-$name.png" "$@" >/dev/null 2>&1
  convert "$work/$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/a.png"
  convert "$work/ref-$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/b.png"
  local diff
  diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  [ "$diff" = "0" ] || fail "$name: the diagram differs from orvanta-render $* in $diff pixels"
  echo "ok: $name matches orvanta-render $*"
}

# Shoots the window until its diagram is orvanta-render's (at most 20 s),
# then compares once more to say so or to fail with the difference.
shows() { # $1: name, $2..: render arguments
  local name=$1; shift
  local end=$(( SECONDS + 20 )) diff
  "$render" --size "${W}x${H}" --out "$work/ref-$name.png" "$@" >/dev/null 2>&1
  convert "$work/ref-$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/b.png"
  while :; do
    shoot "$name"
    convert "$work/$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/a.png"
    diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [ "$diff" = "0" ] || (( SECONDS >= end )) || { sleep 0.3; continue; }
    break
  done
  same_diagram "$name" "$@"
}

# Waits at most 20 s for a command to succeed.
within() {
  local end=$(( SECONDS + 20 ))
  until "$@"; do
    (( SECONDS < end )) || return 1
    sleep 0.2
  done
}

away() { xdotool mousemove --window "$wid" 5 $(( H - 5 )); }

away
shows start --topic 0 --speed 30

# The side panel: its left edge at W - (W div 3 + 20), light, under the bar.
edge=$(pixel "$work/start.png" $(( diagW + 4 )) 60)
[ "$edge" != "0,0,0" ] || fail "no side panel at x $(( diagW + 4 ))"
[ "$(pixel "$work/start.png" $(( diagW - 2 )) 60)" = "0,0,0" ] || fail "the side panel is wider than W/3+20"
# Label3 ("x' = x - vt") at x 10, y (5 * H) div 12 of the panel: dark text.
ly=$(( 28 + 5 * panelH / 12 ))
dark=$(convert "$work/start.png" -crop "80x13+$(( diagW + 10 ))+$ly" +repage -colorspace gray -threshold 50% -format '%[fx:mean]' info:)
awk -v m="$dark" 'BEGIN{exit !(m < 0.98)}' || fail "no caption in Label3 at y $ly (mean $dark)"
echo "ok: side panel ${panelW} wide, Label3 at y $ly"

# The up arrow of the speed control: 30 -> 31.
xdotool mousemove --window "$wid" $(( 51 + 329 + 7 )) 7 click 1
away
shows speed31 --topic 0 --speed 31

# The topic list: open it and pick the fifth topic with the keyboard.
xdotool mousemove --window "$wid" 200 12 click 1
sleep 0.5
xdotool key Down Down Down Down Return
away
shows topic4 --topic 4 --speed 31

# Every other topic the same way, one step down the list each time.
for t in 5 6 7 8 9 10; do
  xdotool mousemove --window "$wid" 200 12 click 1
  sleep 0.4
  xdotool key Down Return
  away
  shows "topic$t" --topic "$t" --speed 31
done

# The light-front animation of topic 1: frames as the render tool draws them,
# at most 20 a second (fewer when the machine is busy), frozen by the pause
# button.
frame_of() { # the frame number: the aqua K' axis stands at x = originX + n
  local row=$(( H / 5 + 20 )) x
  x=$(convert "$work/$1.png" -crop "${diagW}x1+0+$row" +repage txt:- | awk -F'[,:]' '/#00FFFF/{print $1; exit}')
  [ -n "$x" ] || fail "$1: no K' axis on row $row"
  echo $(( x - W / 10 ))
}
xdotool mousemove --window "$wid" 200 12 click 1
sleep 0.4
xdotool key Home Down Return
away
sleep 1
t1=$(date +%s.%N)
shoot anim1
n1=$(frame_of anim1)
sleep 2
shoot anim2
t2=$(date +%s.%N)
n2=$(frame_of anim2)
same_diagram anim2 --topic 1 --speed 31 --frame "$n2"
rate=$(awk -v a="$n1" -v b="$n2" -v s="$t1" -v e="$t2" 'BEGIN{printf "%.1f", (b-a)/(e-s)}')
echo "animation: frame $n1 then frame $n2, $rate frames per second"
# The span timed holds both shots, so the rate is never overstated.
(( n2 > n1 )) || fail "the animation does not run (frame $n1, then $n2)"
awk -v r="$rate" 'BEGIN{exit !(r <= 20.5)}' || fail "the animation runs at $rate frames per second"

xdotool mousemove --window "$wid" 22 13 click 1
away
sleep 0.3
shoot paused1
sleep 1
shoot paused2
[ "$(frame_of paused1)" = "$(frame_of paused2)" ] || fail "the pause button does not freeze the animation"
same_diagram paused2 --topic 1 --speed 31 --frame "$(frame_of paused2)"
xdotool mousemove --window "$wid" 22 13 click 1
away
resumed() { shoot resumed; [ "$(frame_of resumed)" -gt "$(frame_of paused2)" ]; }
within resumed || fail "the animation does not resume"
echo "ok: pause freezes frame $(frame_of paused2), resuming goes on"

# The window follows its size: restored, dragged to another size, maximised
# again, full screen; each picture is the render tool's of the new size.
xdotool mousemove --window "$wid" 200 12 click 1
sleep 0.4
xdotool key Down Down Down Down Return
away
sleep 0.5
resized() { # $1: name, $2: the width it should come to (or 0); then compared
  local end=$(( SECONDS + 20 ))
  sleep 0.5
  measure
  while [ "${2:-0}" != 0 ] && (( W != $2 && SECONDS < end )); do sleep 0.2; measure; done
  sleep 0.3
  measure
  shows "$1" --topic 5 --speed 31
  echo "ok: $1 at ${W}x${H}"
}
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
resized restored 0
[ "$W" -lt 1280 ] || fail "the window was not restored"
xdotool windowsize "$wid" 900 560
resized dragged 900
[ "$W" -eq 900 ] || fail "the window was not resized to 900 (it is $W)"
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
resized maximised 1280
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" F11
resized fullscreen 1280
[ "$W" -eq 1280 ] && [ "$H" -eq 800 ] || fail "F11 gave no full screen (${W}x${H})"
xdotool key --window "$wid" F11
resized maximised-again 1280

# The presentation scale: at 200 % the axes are two pixels thick and the
# relations in the side panel twice as tall; Ctrl+0 goes back to the exact
# picture.
xdotool key --window "$wid" ctrl+plus ctrl+plus
sleep 0.5
measure
oy=$(( 2 * ((H / 2) * 2 / 3) ))    # the x axis: originY of the half size, doubled
ox=$(( 2 * ((W / 2) / 10) + 40 ))
thick() {
  shoot scaled
  [ "$(pixel "$work/scaled.png" "$ox" "$oy")" = "255,255,255" ] && [ "$(pixel "$work/scaled.png" "$ox" $(( oy + 1 )))" = "255,255,255" ]
}
within thick || fail "at 200 % the x axis is not two pixels thick at $ox,$oy"
rows=$(convert "$work/scaled.png" -crop "$(( W / 3 ))x60+$(( W - (W / 2 / 3 + 20) * 2 + 20 ))+$(( 28 + 5 * (H - 56) / 12 ))" +repage \
  -colorspace gray -threshold 50% -negate -trim -format '%h' info: 2>/dev/null || echo 0)
[ "$rows" -gt 13 ] || fail "at 200 % the relations are not larger ($rows rows of ink)"
echo "ok: 200 %: a two-pixel axis, relations $rows rows tall"
xdotool key --window "$wid" ctrl+0
resized actual-size 1280

# The about box: olive, centred on the screen, closed by Enter.
rootpixel() { import -window root "$work/root.png"; pixel "$work/root.png" "$1" "$2"; }
read -r SW SH < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
bx=$(( (SW - 438) / 2 + 4 ))
by=$(( (SH - 426) / 2 + 4 ))
xdotool mousemove --window "$wid" $(( 51 + 537 + 11 )) 13 click 1
olive() { [ "$(rootpixel "$bx" "$by")" = "128,128,0" ]; }
not_olive() { ! olive; }
within olive || fail "no about box at the centre of the screen"
sleep 0.3
xdotool key Return
within not_olive || fail "Enter does not close the about box"
echo "ok: the about box opens centred and closes with Enter"

# The help button opens the English help in a window of its own.
xdotool mousemove --window "$wid" $(( 51 + 506 + 11 )) 13 click 1
help=""
end=$(( SECONDS + 20 ))
while (( SECONDS < end )); do
  help=$(xdotool search --onlyvisible --name 'Help' 2>/dev/null | head -n1 || true)
  [ -n "$help" ] && break
  sleep 0.1
done
[ -n "$help" ] || fail "the help button shows no help window"
echo "ok: help window '$(xdotool getwindowname "$help")'"

kill -0 "${pids[2]}" || fail "the program died"

# On a screen of twice the pixels (QT_SCALE_FACTOR=2) the diagram is drawn at
# the screen's resolution, not blown up from the 100 % picture.
kill "${pids[2]}"
wait "${pids[2]}" 2>/dev/null || true
XDG_CONFIG_HOME="$work/config-hidpi" QT_SCALE_FACTOR=2 LC_ALL=C LANG=C "$orvanta" >"$work/hidpi.log" 2>&1 &
pids+=($!)
wid=""
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "the window did not appear with QT_SCALE_FACTOR=2"
sleep 2
away
sleep 0.5
measure
shoot hidpi
# The same diagram at the logical size, every pixel doubled: what a blown-up
# picture would look like.
"$render" --size "$(( W / 2 ))x$(( H / 2 ))" --topic 0 --speed 30 --out "$work/half.png" >/dev/null 2>&1
convert "$work/half.png" -filter point -resize 200% -crop "${diagW}x$(( diagH - 4 ))+0+60" +repage "$work/doubled.png"
convert "$work/hidpi.png" -crop "${diagW}x$(( diagH - 4 ))+0+60" +repage "$work/hidpi-area.png"
differ=$(compare -metric AE "$work/hidpi-area.png" "$work/doubled.png" null: 2>&1 || true)
colours=$(convert "$work/hidpi-area.png" -format '%k' info:)
echo "QT_SCALE_FACTOR=2: ${W}x${H}, $differ pixels differ from a doubled 100 % picture, $colours colours"
[ "${differ%%.*}" -gt 500 ] || fail "the diagram is a doubled 100 % picture"
[ "$colours" -gt 20 ] || fail "the diagram at twice the pixels has no smoothed edges ($colours colours)"
echo "smoke test passed"
