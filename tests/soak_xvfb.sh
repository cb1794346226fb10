#!/usr/bin/env bash
# Soak test: the real program under Xvfb with a window manager, driven for a
# while as a restless student would drive it: topics from the list by mouse
# and keyboard, the speed arrows, typed speeds, the mouse wheel on the speed
# box, the language list, the load-language button with good and bad files
# (typed into the file dialog), the about box, the help window, and pausing
# and resuming the animation.
#
# Every few seconds it checks that the program is alive and still answers (a
# click on a speed arrow changes the speed box) and samples its resident
# memory. It fails if the program dies or stops answering, if a dialog does
# not close, if the resident memory grows by more than a small margin after
# the first minute or ever passes a ceiling, or if the program does not end
# cleanly when its window is closed at the end (a sanitized build reports its
# findings then). The screen is 1920 x 1080. It prints the resident memory
# beside its target, a minimal Qt window's (MINIMAL, measured first on the
# same screen) plus 8 MiB, and how much of it is the program's own
# (anonymous) memory rather than pages of the shared libraries.
#
# usage: tests/soak_xvfb.sh ORVANTA [MINIMAL]
#   SOAK_SECONDS      how long to drive the program (default 180)
#   SOAK_SETTLE       seconds before the memory reference is taken (default
#                     60, at most a third of the run)
#   SOAK_GROWTH_KB    growth allowed after that (default 256; "off" for none,
#                     for a sanitized build whose allocator keeps freed memory)
#   SOAK_RSS_LIMIT_KB the most the program may ever hold: a ceiling against
#                     gross regressions, well above the target (default 98304;
#                     "off")
#   SOAK_SEED         seed of the random choices (printed, to replay a run)
#   SOAK_ACTIONS      only these actions (names as printed), to find out
#                     which one a failure or a growth of memory comes with
set -euo pipefail

orvanta=$(realpath "$1")
langsrc=$(cd "$(dirname "$0")/../resources/lang" && pwd)
seconds=${SOAK_SECONDS:-180}
settle=${SOAK_SETTLE:-60}
(( settle > seconds / 3 )) && settle=$(( seconds / 3 ))
minimal=${2:+$(realpath "$2")}
growth_kb=${SOAK_GROWTH_KB:-256}
limit_kb=${SOAK_RSS_LIMIT_KB:-98304}
target_kb=
seed=${SOAK_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed

work=$(mktemp -d)
t0=$SECONDS
pids=()
app=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $* (after $(( SECONDS - t0 )) s, seed $seed, last action: ${last:-none})" >&2
  if [ -n "$app" ] && [ -n "${DISPLAY:-}" ]; then
    echo "--- the program's windows on the screen, the active one: $(xdotool getactivewindow 2>/dev/null || echo none)" >&2
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      echo "$w $(xdotool getwindowname "$w" 2>/dev/null)" >&2
    done
    import -window root "$work/failure.png" 2>/dev/null || true
  fi
  if [ -s "$work/out.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 40 "$work/out.log" >&2
  fi
  exit 1
}

# Language files: the shipped ones under plain names, one without a flag, one
# with a flag that is no bitmap, and files that must be refused.
cp "$langsrc/ovdeutsch.lng" "$work/good-de.lng"
cp "$langsrc/ovdeutsch.bmp" "$work/good-de.bmp"
cp "$langsrc/ovspañol.lng" "$work/good-es.lng"
cp "$langsrc/ovspañol.bmp" "$work/good-es.bmp"
cp "$langsrc/ovportuguês.lng" "$work/good-pt.lng"
cp "$langsrc/ovportuguês.lng" "$work/no-flag.lng"
cp "$langsrc/ovdeutsch.lng" "$work/odd-flag.lng"
head -c 300 "$langsrc/ovdeutsch.lng" >"$work/odd-flag.bmp"
head -n 100 "$langsrc/ovdeutsch.lng" >"$work/short.lng"
sed '83s/^\(....\)m/\1M/' "$langsrc/ovdeutsch.lng" >"$work/no-mark.lng"
{ cat "$langsrc/ovdeutsch.lng"; printf '\r\n'; } >"$work/127-lines.lng"
cp "$langsrc/ovdeutsch.bmp" "$work/picture.lng"
cp "$langsrc/ovdeutsch.lng" "$work/notes.txt"
langfiles=(good-de.lng good-es.lng good-pt.lng no-flag.lng odd-flag.lng
           short.lng no-mark.lng 127-lines.lng picture.lng notes.txt missing.lng)

# A display of its own, with a window manager.
source "$(dirname "$0")/xvfb_display.sh"
start_display 1920x1080

cd "$work"
# Settings of this run's own: nothing the user keeps (a scale, an exploration
# to offer back) changes what the run does.
export XDG_CONFIG_HOME="$work/config"
# The target: a minimal Qt window's resident memory on this screen, plus 8 MiB,
# once its window shows.
if [ -n "$minimal" ]; then
  "$minimal" --still >/dev/null 2>&1 &
  floor_pid=$!
  floor_shown() { [ -n "$(xdotool search --onlyvisible --pid "$floor_pid" 2>/dev/null)" ]; }
  wait_for floor_shown || fail "the minimal window did not appear"
  # Its resident size once it has settled: two readings half a second apart
  # within 64 kB of each other.
  floor_kb=0
  settled() {
    local before=$floor_kb
    sleep 0.5
    floor_kb=$(awk '/^VmRSS:/{print $2}' "/proc/$floor_pid/status")
    (( before > 0 && floor_kb - before < 64 && before - floor_kb < 64 ))
  }
  wait_for settled || fail "the minimal window's memory did not settle"
  kill "$floor_pid"; wait "$floor_pid" 2>/dev/null || true
  target_kb=$(( floor_kb + 8192 ))
fi
# No platform theme: Qt's own file dialog, whose file-name field takes typing.
ORVANTA_HEAP_REPORT="$work/heap" QT_QPA_PLATFORMTHEME= LC_ALL=C LANG=C "$orvanta" >"$work/out.log" 2>&1 &
app=$!
pids+=("$app")
wid=$(main_window "$app")
# Maximised on the 1920 x 1080 screen before anything is clicked.
maximised() {
  read -r WX WY WW WH < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  (( WW == 1920 && WH > 1000 ))
}
wait_for maximised || fail "the main window was not maximised (${WW}x${WH})"

# Places in the tool strip, relative to the client area.
TIPO_X=200; VELO_X=369; ARROW_X=387; UP_Y=7; DOWN_Y=17; LANG_X=447
LIMBA_X=537; AIUTO_X=568; INFO_X=599; PAUSA_X=22; BAR_Y=12

at() { xdotool mousemove --window "$wid" "$1" "$2"; }
click() { at "$1" "$2"; xdotool click 1; }
nap() { sleep "0.$(( 1 + RANDOM % 4 ))"; }
active() { xdotool getactivewindow 2>/dev/null || true; }

# The waits below are long and by the clock (xvfb_display.sh): on a machine
# busy with other work a dialog may take seconds to open, and that is no
# fault of the program's. Each returns as soon as what it waits for is
# there. The short naps between a student's actions are the student's pace.

# Waits until a window other than the main one is active; prints its id.
other_window() {
  local w end=$(( SECONDS + WAIT ))
  while (( SECONDS < end )); do
    w=$(active)
    if [ -n "$w" ] && [ "$w" != "$wid" ]; then echo "$w"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Closes whatever box is on top with Enter until the main window is active
# again: the file dialog, the file error box, the message box, the about box.
# Keys go through the server to the focused window, as a user's would.
# With no window active at all, a click on the empty bottom panel gives the
# main window the focus back, as it would for a user.
back_to_main() {
  local w end=$(( SECONDS + WAIT ))
  while (( SECONDS < end )); do
    sleep 0.3
    w=$(active)
    [ "$w" = "$wid" ] && return 0
    if [ -z "$w" ]; then
      xdotool windowactivate "$wid" 2>/dev/null || true
      click 300 $(( WH - 14 ))
      continue
    fi
    xdotool key Return
  done
  # Nothing active is not the program's fault; a box it keeps open is, and
  # then the main window does not answer: the next check says so.
  [ -n "$(active)" ] || { echo "soak: no window active after closing boxes ($last)"; return 0; }
  fail "a dialog did not close: $(xdotool getwindowname "$(active)" 2>/dev/null || echo '?')"
}

speed_box() { import -window root -crop "21x18+$(( WX + 359 ))+$(( WY + 4 ))" +repage rgb:- 2>/dev/null | md5sum; }

# The program answers when a speed arrow click changes what the speed box
# shows (at 99 the up arrow changes nothing, so then the down arrow).
answers() {
  local before now y end
  for y in $UP_Y $DOWN_Y; do
    before=$(speed_box)
    click $ARROW_X "$y"
    end=$(( SECONDS + WAIT ))
    while (( SECONDS < end )); do
      sleep 0.1
      now=$(speed_box)
      [ "$now" != "$before" ] && return 0
    done
  done
  return 1
}

# The heap the program holds, which it reports at a quiet moment when asked
# (app/heapreport.h): request number and bytes in use, one line a request.
asked=0
heap_in_use() {
  asked=$(( asked + 1 ))
  kill -USR1 "$app"
  local line end=$(( SECONDS + WAIT ))
  while (( SECONDS < end )); do
    line=$(tail -n1 "$work/heap" 2>/dev/null || true)
    if [ -n "$line" ] && (( ${line%% *} >= asked )); then
      read -r _ REPLY _ <<<"$line"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not report its heap within $WAIT s (a window of it stays open)"
}

samples="$work/samples"
: >"$samples"
check() {
  kill -0 "$app" 2>/dev/null || fail "the program died"
  xdotool getwindowname "$wid" >/dev/null 2>&1 || fail "the main window is gone"
  [ "$(active)" = "$wid" ] || back_to_main
  answers || fail "the program does not answer: a speed arrow click changes nothing"
  heap_in_use
  echo "$(( SECONDS - t1 )) $(awk '/^VmRSS:/{r=$2} /^RssAnon:/{a=$2} END{print r, a}' "/proc/$app/status") $(( REPLY / 1024 ))$recent" >>"$samples"
  recent=""
}

# The restless student. Every random choice is made in this shell (never in
# a $(...) subshell, which would draw from a fresh seed), so a seed replays.
pick() { local a=("$@"); REPLY=${a[RANDOM % ${#a[@]}]}; }
# Some of these keys, in a random number from 0 to $1 - 1: into $keys.
some_keys() {
  local n=$(( RANDOM % $1 )); shift
  keys=()
  for (( ; n > 0; n-- )); do pick "$@"; keys+=("$REPLY"); done
}
topic_by_list() {
  click $TIPO_X $BAR_Y; nap
  some_keys 2 Home End; local first=("${keys[@]}")
  some_keys 5 Down Down Up
  pick Return Return Return Escape
  xdotool key "${first[@]}" "${keys[@]}" "$REPLY"
  nap
}
topic_by_keys() {
  # The list keeps the keyboard once clicked: arrows step through the topics.
  click $TIPO_X $BAR_Y; sleep 0.3; xdotool key Escape
  local n
  for (( n = 1 + RANDOM % 4; n > 0; n-- )); do pick Down Up Down; xdotool key "$REPLY"; nap; done
}
topic_by_wheel() { at $TIPO_X $BAR_Y; pick 4 5; xdotool click --repeat $(( 1 + RANDOM % 3 )) "$REPLY"; nap; }
speed_arrows() {
  pick $UP_Y $DOWN_Y; local y=$REPLY n
  for (( n = 1 + RANDOM % 6; n > 0; n-- )); do click $ARROW_X "$y"; sleep 0.05; done
  nap
}
typed_speed() {
  click $VELO_X $BAR_Y; sleep 0.2
  xdotool key ctrl+a
  pick $(( RANDOM % 100 )) $(( RANDOM % 100 )) $(( RANDOM % 100 )) 0 99 150 -5 abc 007 ""
  [ -n "$REPLY" ] && xdotool type --delay 20 -- "$REPLY"
  pick Return Return Tab; xdotool key "$REPLY"
  nap
}
speed_wheel() { at $VELO_X $BAR_Y; pick 4 5; xdotool click --repeat $(( 1 + RANDOM % 5 )) "$REPLY"; nap; }
language_list() {
  click $LANG_X $BAR_Y; nap
  some_keys 4 Down Up
  pick Return Return Escape
  xdotool key "${keys[@]}" "$REPLY"
  nap
}
load_language() { pick "${langfiles[@]}"; load_file "$REPLY"; }
load_file() {
  local file=$1
  last="load_language $file"
  click $LIMBA_X $BAR_Y
  other_window >/dev/null || fail "the file dialog did not open"
  sleep 0.3
  xdotool type --delay 10 "$work/$file"
  sleep 0.2
  xdotool key Return
  back_to_main
}
about_box() {
  click $INFO_X $BAR_Y
  local box; box=$(other_window) || fail "the about box did not open"
  sleep 0.3
  # Scroll the memo (never near the links), then OK by mouse or keyboard.
  pick 4 5; xdotool mousemove --window "$box" 200 250 click --repeat 2 "$REPLY"
  if (( RANDOM % 2 )); then
    xdotool mousemove --window "$box" 213 406 click 1
  else
    xdotool key Return
  fi
  back_to_main
}
help_window() {
  click $AIUTO_X $BAR_Y
  other_window >/dev/null || fail "the help window did not open"
  sleep 0.3
  xdotool key Next Next Prior alt+Home
  sleep 0.2
  xdotool key alt+F4
  local end=$(( SECONDS + WAIT ))
  while (( SECONDS < end )); do [ "$(active)" = "$wid" ] && break; sleep 0.1; done
  [ "$(active)" = "$wid" ] || fail "the help window did not close"
}
pause_resume() {
  click $TIPO_X $BAR_Y; sleep 0.3
  xdotool key Home Down Return   # the postulates: the animated light front
  sleep 0.5
  local n
  for (( n = 1 + RANDOM % 3; n > 0; n-- )); do click $PAUSA_X $BAR_Y; sleep "0.$(( 2 + RANDOM % 7 ))"; done
}

# For the warm-up: every entry of the topic list once, the explorer too
# (its background is made the first time it shows, and kept).
every_topic() {
  local i n keys
  for (( i = 0; i < 12; i++ )); do
    click $TIPO_X $BAR_Y; sleep 0.3
    keys=(Home)
    for (( n = 0; n < i; n++ )); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
    sleep 0.3
  done
}

actions=(topic_by_list topic_by_keys topic_by_wheel speed_arrows typed_speed speed_wheel
         language_list load_language about_box help_window pause_resume)
[ -n "${SOAK_ACTIONS:-}" ] && read -r -a actions <<<"$SOAK_ACTIONS"
declare -A done_count=()
last=""
recent=""
next_check=0
echo "soak: driving the program for $seconds s (seed $seed)"
# Every action once first, every topic and every language file too, so that
# what a session makes once and keeps (the fonts and glyphs of the help pages,
# the formula pictures, the translations, the boxes' icons) is there before
# memory is watched.
for action in every_topic "${actions[@]}"; do
  last=$action
  "$action"
  [ "$action" = every_topic ] || done_count[$action]=$(( ${done_count[$action]:-0} + 1 ))
  [ "$(active)" = "$wid" ] || back_to_main
done
for file in "${langfiles[@]}"; do
  load_file "$file"
done
# Then each language of the list (the last file loaded is the fourth) with
# every topic, the help and the about box: the first time a language meets
# a topic or a box, the program and Qt make what they keep for it (the
# glyphs of its texts, the boxes laid out in it), some hundreds of kilobytes
# once, which is no leak.
for (( l = 0; l < 4; l++ )); do
  click $LANG_X $BAR_Y; sleep 0.3
  keys=(Home)
  for (( n = 0; n < l; n++ )); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
  sleep 0.3
  for action in every_topic help_window about_box; do
    last="$action (language $l)"
    "$action"
    [ "$(active)" = "$wid" ] || back_to_main
  done
done
# The run proper; its seconds count from here.
t1=$SECONDS
while (( SECONDS - t1 < seconds )); do
  if (( SECONDS - t1 >= next_check )); then
    last="check"
    check
    next_check=$(( SECONDS - t1 + 3 ))
  fi
  action=${actions[RANDOM % ${#actions[@]}]}
  last=$action
  "$action"
  recent+=" $last"
  done_count[$action]=$(( ${done_count[$action]:-0} + 1 ))
  [ "$(active)" = "$wid" ] || back_to_main
done
last="final check"
check

summary=""
for a in "${actions[@]}"; do summary+=" $a=${done_count[$a]:-0}"; done
echo "soak: actions:$summary"

# The figures: each sample is "seconds VmRSS RssAnon heap", in kB. Growth is
# the lowest heap of the last five samples against the lowest of the first
# five after the warm-up: a leak raises every sample, the lowest too, while
# what a moment holds (a redraw's pictures, the allocator's per-thread
# caches) raises one sample, not the lowest of five.
read -r n heap_start heap_settle heap_end rss_start rss_settle rss_end rss_final peak anon < <(awk -v s="$settle" '
  function lowest(a, from, to,   i, m) {
    m = a[from]
    for (i = from + 1; i <= to; i++) if (a[i] < m) m = a[i]
    return m
  }
  { n++; rss[n] = $2; heap[n] = $4; if ($2 > peak) peak = $2; if ($3 > anon) anon = $3
    if (!first && $1 >= s) first = n }
  END {
    if (!first) first = n
    k = n - first + 1 < 5 ? n - first + 1 : 5
    print n, heap[1], lowest(heap, first, first + k - 1), lowest(heap, n - k + 1, n),
          rss[1], lowest(rss, first, first + k - 1), lowest(rss, n - k + 1, n), rss[n], peak, anon
  }' "$samples")
heap_growth=$(( heap_end - heap_settle ))
echo "soak: $n samples; heap in use at the first ${heap_start} kB, after ${settle} s ${heap_settle} kB, at the end ${heap_end} kB (lowest of five): grew by ${heap_growth} kB"
echo "soak: VmRSS at the first ${rss_start} kB, after ${settle} s ${rss_settle} kB, at the end ${rss_end} kB (lowest of five), final ${rss_final} kB, peak ${peak} kB"
if [ -n "$target_kb" ]; then
  if (( rss_final <= target_kb )); then verdict="met"; else verdict="exceeded by $(( rss_final - target_kb )) kB"; fi
  echo "soak: at 1920 x 1080, final ${rss_final} kB beside the target ${target_kb} kB (the minimal window's ${floor_kb} kB + 8192 kB): ${verdict}"
fi
echo "soak: the program's own memory (RssAnon) at most ${anon} kB, the rest is shared libraries and the window buffer"

# Closing the window ends the program, cleanly.
xdotool windowactivate "$wid" 2>/dev/null || true
xdotool key alt+F4
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_for ended || fail "the program did not end when its window was closed"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -qE 'Sanitizer|runtime error:' "$work/out.log" && fail "a sanitizer report was printed"

if [ "$growth_kb" != off ]; then
  (( heap_growth <= growth_kb )) ||
    fail "the heap in use grew by ${heap_growth} kB after ${settle} s (allowed $growth_kb kB)"
fi
if [ "$limit_kb" != off ]; then
  (( peak <= limit_kb )) || fail "resident memory reached $peak kB (limit $limit_kb kB)"
fi
echo "soak test passed"
