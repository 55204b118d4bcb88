#!/usr/bin/env bash
# The game in a real window: an X server in memory with software drawing, real pointer events, a real close.
# Accepts the consent window, starts the level, walks the hero onto the starter coins with the joystick, checks
# the picture and the save, then closes the window and expects a clean exit with the save on disk.
#
# usage: real_window.sh FLAGSTEAD CLOSE_WINDOW
# Exit 77 (skipped) only when the X server or the pointer tools are missing. With FLAGSTEAD_WINDOW_SHOTS set to a
# folder, the screenshots are copied there.
set -euo pipefail

game=$1
close_window=$2
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
server_pid=""
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  echo "--- game log"; tail -n 30 "$work/game.log" || true
  [ -n "${FLAGSTEAD_WINDOW_SHOTS:-}" ] && cp "$work"/*.png "$FLAGSTEAD_WINDOW_SHOTS"/ 2>/dev/null
  exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.25
  done
}

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir "$work/data"

window=""
find_window() { window=$(xdotool search --name '^Flagstead$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
server_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
logged() { grep -q "$1" "$work/game.log"; }
# What the X server and the game said, for a start that gave no window.
start_report() {
  echo "display ${DISPLAY:-none}; X server log:"; cat "$work/xvfb.log" || true
  echo "game log:"; tail -n 10 "$work/game.log" || true
}

# The X server picks a free display and writes its number to the pipe; the game starts once the server answers a
# client. The server keeps running as it is when a client leaves (by default it resets itself each time the last
# client goes, and the probes here come and go just as the game connects). A loaded build machine has once given a
# server that the game could not reach (the game said it found no display), so such a start is tried twice more,
# each with a fresh server, and each failed try is reported. A game that ends for any other reason before its
# window shows, or runs on without one, fails at once: that is the game's own fault.
start_window() {
  unset DISPLAY
  : >"$work/game.log"
  local display_fd display=""
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 720x1280x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 20); do
    read -r -t 1 -u "$display_fd" display && break
    kill -0 "$server_pid" 2>/dev/null || break
  done
  exec {display_fd}<&-
  [ -n "$display" ] || { reason="the X server did not start"; return 1; }
  export DISPLAY=":$display"
  wait_for 20 server_answers || { reason="the X server on $DISPLAY answers no client"; return 1; }
  "$game" --data-dir "$work/data" --size 540x960 >"$work/game.log" 2>&1 &
  game_pid=$!
  # A game that cannot open its window ends at once: no need to wait the whole time for it.
  wait_for 30 eval 'find_window || game_gone'
  find_window && return 0
  if game_gone; then
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    logged "No display" || fail "the game ended with $status before its window showed"
    reason="the game found no display on $DISPLAY (it ended with $status)"
  else
    fail "no window appeared in 30 seconds, and the game still runs"
  fi
  return 1
}
# A failed try's game and server are of no more use: they are killed outright, so a stuck one cannot hold the test.
stop_window() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  game_pid=""
  server_pid=""
}
started=""
reason=""
for attempt in 1 2 3; do
  if start_window; then
    started=yes
    break
  fi
  echo "start $attempt of 3 failed: $reason"
  start_report
  stop_window
  rm -rf "$work/data" && mkdir "$work/data"
done
[ -n "$started" ] || fail "no window appeared in three starts"

shot() { import -window "$window" "$work/$1.png"; }
# The colour at a point of the window as "R G B", 0 to 255.
pixel() {
  import -window "$window" "$work/probe.png"
  convert "$work/probe.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
green_at() {
  local r g b
  read -r r g b < <(pixel "$1" "$2")
  [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ]
}
# Points in the window's own pixels (540x960, y down).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The silver in the saved hero profile, one line of prefs.json: a JSON text inside it, so its quotes are escaped.
saved_silver() {
  grep -E '^ *"playerData":' "$work/data/prefs.json" | grep -oE 'UserDataSilverComponent\\":[0-9]+' | grep -oE '[0-9]+$'
}
has_silver() { [ "$(saved_silver 2>/dev/null || echo 0)" -gt 0 ]; }

# A fresh install asks for consent before the game; its green button is below the text.
wait_for 60 logged "GDPR window is shown" || fail "the consent window was not shown"
wait_for 30 green_at 270 705 || fail "no consent button where it should be"
shot consent
click 270 705

# The first stage opens with its green play button.
wait_for 90 green_at 390 825 || { shot no_play; fail "the play button did not show after consent"; }
click 270 825
sleep 2
shot before

# The joystick appears under the finger; the starter coins lie to the hero's right.
xdotool mousemove --window "$window" 270 700 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $((270 + step * 12)) $((700 + step * 3))
  sleep 0.05
done
wait_for 60 has_silver || { shot walking; xdotool mouseup 1; fail "the hero picked up no coins (silver in the save: $(saved_silver || echo none))"; }
xdotool mouseup 1
sleep 1
shot after

# Something was drawn, and the world moved under the camera that follows the hero.
spread=$(convert "$work/after.png" -colorspace Gray -format "%[fx:int(1000*standard_deviation)]" info:)
[ "$spread" -gt 20 ] || fail "the picture is flat (deviation $spread per mille): nothing was drawn"
changed=$(compare -metric AE -fuzz 10% "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 20000 ] || fail "the picture hardly changed after walking ($changed pixels)"

# Closing the window ends the program cleanly and saves.
"$close_window" "$window" || fail "could not ask the window to close"
for _ in $(seq 1 120); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 30 seconds after its window was closed"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after its window was closed"
[ ! -e "$work/data/prefs.json.tmp" ] || fail "a half-written save was left beside prefs.json"
has_silver || fail "the coins are not in the save after closing"
grep -q '"last_time_game_closed"' "$work/data/prefs.json" || fail "closing the window did not save the play time"
if grep -E '\[(error|critical)\]' "$work/game.log"; then fail "the game logged errors"; fi
[ -n "${FLAGSTEAD_WINDOW_SHOTS:-}" ] && cp "$work"/*.png "$FLAGSTEAD_WINDOW_SHOTS"/
echo "real window: consent, play, walk, picture ($spread per mille spread, $changed pixels changed), clean close"
