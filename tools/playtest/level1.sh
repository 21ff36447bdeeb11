#!/usr/bin/env bash
# Plays level 1 of a new game through the real window at a casual pace: one action every
# 1.5 s, following the tutorial, dragging carrots onto the palette, catching the boar, buying
# and watering now and then. Prints what it did and when the level board came up.
#   PLAY_TOOLS=../shared/tools PLAY_DISPLAY=:105 tools/playtest/level1.sh [RUN_FOLDER] [wait]
# RUN_FOLDER defaults to build/test/run; "wait" makes a player who only waits through the
# tutorial's clicks and the goal banner. Needs python3 besides what play.sh installs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
run=${1:-build/test/run}
mode=${2:-play}
limit=${PLAY_LIMIT:-420}   # seconds of play before giving up
. "${PLAY_TOOLS:-$here/../../../shared/tools}/play.sh"
W=800 H=600
at() { echo $(( W * $1 / 1000 )) $(( H * $2 / 1000 )); }   # window fractions in thousandths
shot() { play_shot "$1" >/dev/null; convert "$PLAY_DIR/shots/$1.png" "$PLAY_DIR/$1.ppm"; }

play_start "$run" $W $H || exit 1
menu() {  # the green Play sign is up
  shot menu; convert "$PLAY_DIR/shots/menu.png" -format '%[fx:int(255*p{84,38}.g - 255*p{84,38}.r)]' info:
}
for i in 1 2 3 4 5 6; do   # intro and story pages, however long each takes
  [ "$(menu)" -gt 30 ] && break
  play_click $(at 500 500) 2.5
done
play_click $(at 105 63) 2       # Play
play_type Pace; play_click $(at 277 228) 4   # name, OK
play_click $(at 500 500) 1.5    # goal banner: play starts
start=$(date +%s)
for f in 500 500; do play_click $(at 500 333) 1.5; done   # welcome, menu hint
play_click $(at 50 62) 1.5      # pen icon
play_click $(at 500 333) 1.5    # the pen's hint
[ "$mode" = play ] && play_click $(at 906 827) 1.5   # Buy
play_click $(at 500 333) 1.5    # the buy hint
shot ref
lastBoar="" actions=0 boarClicks=0 drags=0 buys=1 waters=0 level=""
while [ $(( $(date +%s) - start )) -lt "$limit" ]; do
  t0=$(date +%s.%N)
  shot now
  seen=$(python3 "$here/scan.py" "$PLAY_DIR/now.ppm" "$PLAY_DIR/ref.ppm")
  if grep -q '^board' <<<"$seen"; then level=$(( $(date +%s) - start )); break; fi
  boar=$(awk '$1 == "boar" { print $2, $3 }' <<<"$seen")
  product=$(awk '$1 == "product" { print $2, $3; exit }' <<<"$seen")
  palette=$(awk '$1 == "palette" { print $2, $3 }' <<<"$seen")
  actions=$((actions + 1))
  if [ "$mode" != play ]; then
    [ $((actions % 20)) -eq 0 ] && play_click $(at 500 333) 0   # a click now and then, as a waiting player does
  elif [ -n "$boar" ] && [ "$boar" = "$lastBoar" ]; then
    cp "$PLAY_DIR/now.ppm" "$PLAY_DIR/ref.ppm"   # a boar that stands where it was clicked is caged (or eating)
    echo "$(( $(date +%s) - start )) s: boar still at $boar"; lastBoar=""
  elif [ -n "$boar" ]; then
    lastBoar=$boar
    boarClicks=$((boarClicks + 1)); echo "$(( $(date +%s) - start )) s: boar at $boar, click $boarClicks"
    play_click $boar 0
  elif [ -n "$product" ]; then
    drags=$((drags + 1)); play_drag $product ${palette:-$(at 140 900)}
  elif [ $((actions % 25)) -eq 0 ] && [ $buys -lt 3 ]; then
    buys=$((buys + 1)); play_click $(at 906 827) 0
  elif [ $((actions % 30)) -eq 0 ]; then
    waters=$((waters + 1)); play_click $(at 906 748) 0
  fi
  sleep "$(awk -v t0="$t0" -v now="$(date +%s.%N)" 'BEGIN { d = 1.5 - (now - t0); print (d > 0 ? d : 0) }')"
done
shot last
echo "mode $mode: $actions actions, $drags drags, $boarClicks boar clicks, $buys buys, $waters waters"
echo "level 1: ${level:-not reached} after ${level:+$level s of play}${level:-$limit s}; last shot $PLAY_DIR/shots/last.png"
play_stop
