#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager, drives its
# controls like a user and checks what the window shows: maximised, the side
# panel a third of the width plus 20 at the right, the captions in it, and a
# diagram area identical, pixel for pixel, to orvanta-render's picture of the
# same topic, speed and client size.
#
# It comes in parts, each with a program and a display of its own, so that
# each can be run and time out alone (ctest runs them as smoke_xvfb_PART):
#   topics     the side panel, a speed arrow, every topic from the list
#   animation  the light front frame by frame, paused and resumed
#   window     restored, resized, maximised, full screen, a scale of 200 %
#   boxes      the about box and the help window
#   hidpi      a screen of twice the pixels (QT_SCALE_FACTOR=2)
#
# Every step waits for what it checks (a window, a size, a picture) and goes
# on as soon as it is there; see xvfb_display.sh for how long it waits.
#
# usage: tests/smoke_xvfb.sh ORVANTA RENDER [PART...]   (all parts unless named)
set -euo pipefail

orvanta=$(realpath "$1")
render=$(realpath "$2")
shift 2
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(topics animation window boxes hidpi)

source "$(dirname "$0")/xvfb_display.sh"

geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
measure() { # the client area as it is now
  read -r X Y W H < <(geometry)
  panelW=$(( W / 3 + 20 ))
  diagW=$(( W - panelW ))
  diagH=$(( H - 56 ))
  panelH=$(( H - 56 ))
}

pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" +repage info:; }

shoot() { # $1: name
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${W}x${H}+${X}+${Y}" +repage "$work/$1.png"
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

# Shoots the window until its diagram is orvanta-render's at the window's
# size of that moment, then compares once more to say so or to fail with the
# difference.
shows() { # $1: name, $2..: render arguments
  local name=$1; shift
  local end=$(( SECONDS + WAIT )) diff size=""
  while :; do
    measure
    if [ "$size" != "${W}x${H}" ]; then
      size="${W}x${H}"
      "$render" --size "$size" --out "$work/ref-$name.png" "$@" >/dev/null 2>&1
      convert "$work/ref-$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/b.png"
    fi
    shoot "$name"
    convert "$work/$name.png" -crop "${diagW}x${diagH}+0+28" +repage "$work/a.png"
    diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [ "$diff" = "0" ] || (( SECONDS >= end )) || { sleep 0.3; continue; }
    break
  done
  same_diagram "$name" "$@"
}

away() { xdotool mousemove --window "$wid" 5 $(( H - 5 )); }

# The program's windows on the screen: the main window, and a list's popup
# or a box while one is open.
windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
popup_open() { [ "$(windows)" -ge 2 ]; }
popup_closed() { [ "$(windows)" -le 1 ]; }
other_active() { local a; a=$(xdotool getactivewindow 2>/dev/null || true); [ -n "$a" ] && [ "$a" != "$wid" ]; }
main_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$wid" ]; }

# Opens the topic list, types the keys into it once it is open, and waits
# until it has closed again.
choose_topic() { # keys...
  xdotool mousemove --window "$wid" 200 12 click 1
  wait_for popup_open || fail "the topic list did not open"
  xdotool key "$@"
  wait_for popup_closed || fail "the topic list did not close"
}

maximised() { measure; (( W == 1280 && H > 700 && H < 800 )); }

# Starts the program on a display of its own and waits until its window is
# maximised.
start_program() { # [environment assignments...]
  begin_session
  start_display
  cd "$work" # no language files here
  # Settings of this run's own: the scale and full screen it sets stay here.
  env XDG_CONFIG_HOME="$work/config" LC_ALL=C LANG=C "$@" "$orvanta" >"$work/out.log" 2>&1 &
  app=$!
  pids+=("$app")
  wid=$(main_window "$app")
}

part_topics() {
  start_program
  wait_for maximised || fail "not maximised: ${W}x${H}"
  echo "client area ${W}x${H} at ${X},${Y}"
  away
  shows start --topic 0 --speed 30

  # The side panel: its left edge at W - (W div 3 + 20), light, under the bar.
  local edge ly dark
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
  choose_topic Down Down Down Down Return
  away
  shows topic4 --topic 4 --speed 31

  # Every other topic the same way, one step down the list each time.
  local t
  for t in 5 6 7 8 9 10; do
    choose_topic Down Return
    away
    shows "topic$t" --topic "$t" --speed 31
  done
  kill -0 "$app" || fail "the program died"
}

# The light-front animation of topic 1: frames as the render tool draws them,
# at most 20 a second (fewer when the machine is busy), frozen by the pause
# button.
frame_of() { # the frame number: the aqua K' axis stands at x = originX + n
  local row=$(( H / 5 + 20 )) x
  x=$(convert "$work/$1.png" -crop "${diagW}x1+0+$row" +repage txt:- | awk -F'[,:]' '/#00FFFF/{print $1; exit}')
  [ -n "$x" ] || fail "$1: no K' axis on row $row"
  echo $(( x - W / 10 ))
}
part_animation() {
  start_program
  wait_for maximised || fail "not maximised: ${W}x${H}"
  choose_topic Down Return
  away
  # The animation runs: wait for a first frame, then for at least ten more.
  animated() { shoot anim1; x=$(convert "$work/anim1.png" -crop "${diagW}x1+0+$(( H / 5 + 20 ))" +repage txt:- | grep -c '#00FFFF' || true); (( x > 0 )); }
  wait_for animated || fail "topic 1 shows no K' axis"
  local t1 n1 t2 n2 rate
  t1=$(date +%s.%N)
  shoot anim1
  n1=$(frame_of anim1)
  later() { shoot anim2; n2=$(frame_of anim2); (( n2 >= n1 + 10 )); }
  wait_for later || fail "the animation does not run (frame $n1, then $n2)"
  t2=$(date +%s.%N)
  same_diagram anim2 --topic 1 --speed 30 --frame "$n2"
  rate=$(awk -v a="$n1" -v b="$n2" -v s="$t1" -v e="$t2" 'BEGIN{printf "%.1f", (b-a)/(e-s)}')
  echo "animation: frame $n1 then frame $n2, $rate frames per second"
  # The span timed holds both shots, so the rate is never overstated.
  awk -v r="$rate" 'BEGIN{exit !(r <= 20.5)}' || fail "the animation runs at $rate frames per second"

  # Paused: the frame stays the same for two seconds on end.
  xdotool mousemove --window "$wid" 22 13 click 1
  away
  local p1 p2
  frozen() {
    shoot paused1
    p1=$(frame_of paused1)
    local since=$SECONDS
    while (( SECONDS - since < 2 )); do sleep 0.2; done
    shoot paused2
    p2=$(frame_of paused2)
    [ "$p1" = "$p2" ]
  }
  wait_for frozen || fail "the pause button does not freeze the animation"
  same_diagram paused2 --topic 1 --speed 30 --frame "$p2"
  xdotool mousemove --window "$wid" 22 13 click 1
  away
  resumed() { shoot resumed; [ "$(frame_of resumed)" -gt "$p2" ]; }
  wait_for resumed || fail "the animation does not resume"
  echo "ok: pause freezes frame $p2, resuming goes on"
  kill -0 "$app" || fail "the program died"
}

# The window follows its size: restored, dragged to another size, maximised
# again, full screen; each picture is the render tool's of the new size.
part_window() {
  start_program
  wait_for maximised || fail "not maximised: ${W}x${H}"
  choose_topic Down Down Down Down Down Return
  away
  shows maximised-first --topic 5 --speed 30
  restored() { measure; (( W < 1280 )); }
  wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
  wait_for restored || fail "the window was not restored"
  shows restored --topic 5 --speed 30
  echo "ok: restored at ${W}x${H}"
  xdotool windowsize "$wid" 900 560
  dragged() { measure; (( W == 900 )); }
  wait_for dragged || fail "the window was not resized to 900 (it is $W)"
  shows dragged --topic 5 --speed 30
  echo "ok: dragged to ${W}x${H}"
  wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
  wait_for maximised || fail "the window was not maximised again (${W}x${H})"
  shows maximised --topic 5 --speed 30
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --window "$wid" F11
  fullscreen() { measure; (( W == 1280 && H == 800 )); }
  wait_for fullscreen || fail "F11 gave no full screen (${W}x${H})"
  shows fullscreen --topic 5 --speed 30
  xdotool key --window "$wid" F11
  wait_for maximised || fail "F11 again did not maximise the window (${W}x${H})"
  shows maximised-again --topic 5 --speed 30

  # The presentation scale: at 200 % the axes are two pixels thick and the
  # relations in the side panel twice as tall; Ctrl+0 goes back to the exact
  # picture.
  xdotool key --window "$wid" ctrl+plus ctrl+plus
  local oy ox rows
  oy=$(( 2 * ((H / 2) * 2 / 3) ))    # the x axis: originY of the half size, doubled
  ox=$(( 2 * ((W / 2) / 10) + 40 ))
  thick() {
    shoot scaled
    [ "$(pixel "$work/scaled.png" "$ox" "$oy")" = "255,255,255" ] && [ "$(pixel "$work/scaled.png" "$ox" $(( oy + 1 )))" = "255,255,255" ]
  }
  wait_for thick || fail "at 200 % the x axis is not two pixels thick at $ox,$oy"
  taller() {
    shoot scaled
    rows=$(convert "$work/scaled.png" -crop "$(( W / 3 ))x60+$(( W - (W / 2 / 3 + 20) * 2 + 20 ))+$(( 28 + 5 * (H - 56) / 12 ))" +repage \
      -colorspace gray -threshold 50% -negate -trim -format '%h' info: 2>/dev/null || echo 0)
    [ "$rows" -gt 13 ]
  }
  wait_for taller || fail "at 200 % the relations are not larger ($rows rows of ink)"
  echo "ok: 200 %: a two-pixel axis, relations $rows rows tall"
  xdotool key --window "$wid" ctrl+0
  shows actual-size --topic 5 --speed 30
  kill -0 "$app" || fail "the program died"
}

part_boxes() {
  start_program
  wait_for maximised || fail "not maximised: ${W}x${H}"
  # The about box: olive, centred on the screen, closed by Enter.
  rootpixel() { import -window root "$work/root.png"; pixel "$work/root.png" "$1" "$2"; }
  local SW SH bx by
  read -r SW SH < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
  bx=$(( (SW - 438) / 2 + 4 ))
  by=$(( (SH - 426) / 2 + 4 ))
  xdotool mousemove --window "$wid" $(( 51 + 537 + 11 )) 13 click 1
  olive() { [ "$(rootpixel "$bx" "$by")" = "128,128,0" ]; }
  not_olive() { ! olive; }
  wait_for olive || fail "no about box at the centre of the screen"
  wait_for other_active || fail "the about box has not the focus"
  xdotool key Return
  wait_for not_olive || fail "Enter does not close the about box"
  wait_for main_active || fail "the main window is not active again after the about box"
  echo "ok: the about box opens centred and closes with Enter"

  # The help button opens the English help in a window of its own.
  xdotool mousemove --window "$wid" $(( 51 + 506 + 11 )) 13 click 1
  local help=""
  help_shown() { help=$(xdotool search --onlyvisible --name 'Help' 2>/dev/null | head -n1 || true); [ -n "$help" ]; }
  wait_for help_shown || fail "the help button shows no help window"
  echo "ok: help window '$(xdotool getwindowname "$help")'"
  kill -0 "$app" || fail "the program died"
}

# On a screen of twice the pixels (QT_SCALE_FACTOR=2) the diagram is drawn at
# the screen's resolution, not blown up from the 100 % picture.
part_hidpi() {
  start_program QT_SCALE_FACTOR=2
  wait_for maximised || fail "not maximised: ${W}x${H}"
  away
  # The same diagram at the logical size, every pixel doubled: what a
  # blown-up picture would look like.
  "$render" --size "$(( W / 2 ))x$(( H / 2 ))" --topic 0 --speed 30 --out "$work/half.png" >/dev/null 2>&1
  convert "$work/half.png" -filter point -resize 200% -crop "${diagW}x$(( diagH - 4 ))+0+60" +repage "$work/doubled.png"
  local colours differ
  drawn() {
    shoot hidpi
    convert "$work/hidpi.png" -crop "${diagW}x$(( diagH - 4 ))+0+60" +repage "$work/hidpi-area.png"
    colours=$(convert "$work/hidpi-area.png" -format '%k' info:)
    [ "$colours" -gt 20 ]
  }
  wait_for drawn || fail "the diagram at twice the pixels has no smoothed edges ($colours colours)"
  differ=$(compare -metric AE "$work/hidpi-area.png" "$work/doubled.png" null: 2>&1 || true)
  echo "QT_SCALE_FACTOR=2: ${W}x${H}, $differ pixels differ from a doubled 100 % picture, $colours colours"
  [ "${differ%%.*}" -gt 500 ] || fail "the diagram is a doubled 100 % picture"
  kill -0 "$app" || fail "the program died"
}

for part in "${parts[@]}"; do
  declare -F "part_$part" >/dev/null || fail "no part '$part' (topics, animation, window, boxes, hidpi)"
  echo "smoke test: $part"
  # Each part in a shell of its own: its display and program end with it.
  ( "part_$part" )
done
echo "smoke test passed: ${parts[*]}"
