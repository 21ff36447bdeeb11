#!/usr/bin/env bash
# Plays level 1 of a new game through the real 800x600 window at a casual pace: one action
# every 1.5 s, following the tutorial, catching the boar, watering every minute, buying until
# the field is full and dragging carrots onto the palette. Prints what it did (the boar's
# clicks and catch, the truck's stays at the pen's stop) and how long play took until the level
# board came up.
#   PLAY_DISPLAY=:105 PLAY_DIR=$(mktemp -d) tools/playtest/level1.sh [RUN_FOLDER] [wait]
# from the repository; RUN_FOLDER defaults to build/test/run. With "wait" the player only
# clicks through the goal banner and the hints, now and then. play.sh comes from
# ../shared/tools beside the repository, or from $PLAY_TOOLS; $PLAY_LIMIT bounds the play in
# seconds (420). Shots of each boar click and truck stay land in $PLAY_DIR/shots. The menu's
# buttons are window fractions; the palette, the cage and the truck stop are projected from
# the run folder's scripts (view.py). Needs python3 besides what play.sh installs.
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
for hint in welcome menu; do play_click $(at 500 333) 1.5; done
play_click $(at 50 62) 1.5      # pen icon
play_click $(at 500 333) 1.5    # the pen's hint
[ "$mode" = play ] && play_click $(at 906 827) 1.5   # Buy
play_click $(at 500 333) 1.5    # the buy hint
shot ref
scripts=$run/Data/Scripts pen=Carrot
lastBuy=$(date +%s) lastWater=$(date +%s) clicked="" caught="" truck="" trucks=0
actions=0 boarClicks=0 drags=0 waters=0 level=""
buys=$([ "$mode" = play ] && echo 1 || echo 0)   # the tutorial's Buy
while [ $(( $(date +%s) - start )) -lt "$limit" ]; do
  t0=$(date +%s.%N) now=$(( $(date +%s) - start ))
  shot now
  seen=$(python3 "$here/scan.py" "$PLAY_DIR/now.ppm" "$PLAY_DIR/ref.ppm" "$scripts" $pen)
  if grep -q '^board' <<<"$seen"; then level=$now; break; fi
  boar=$(awk '$1 == "boar" { print $2, $3 }' <<<"$seen")
  product=$(awk '$1 == "product" { print $2, $3; exit }' <<<"$seen")
  palette=$(awk '$1 == "palette" { print $2, $3 }' <<<"$seen")
  if grep -q '^truck' <<<"$seen"; then
    # Keep the first shots of each stay at the pen's stop.
    [ -z "$truck" ] && [ $trucks -lt 4 ] && trucks=$((trucks + 1)) &&
      cp "$PLAY_DIR/shots/now.png" "$PLAY_DIR/shots/truck-$trucks.png" && echo "$now s: truck at the stop (truck-$trucks.png)"
    truck=yes
  else
    truck=""
  fi
  if [ -n "$clicked" ] && [ -z "$caught" ] && grep -q '^caged' <<<"$seen"; then
    caught=$boarClicks; echo "$now s: boar caught on click $caught"
  fi
  clicked=""
  actions=$((actions + 1))
  if [ "$mode" != play ]; then
    [ $((actions % 20)) -eq 0 ] && play_click $(at 500 333) 0   # a click now and then, as a waiting player does
  elif [ -n "$boar" ]; then
    boarClicks=$((boarClicks + 1)) caught="" clicked=yes; echo "$now s: boar at $boar, click $boarClicks"
    cp "$PLAY_DIR/shots/now.png" "$PLAY_DIR/shots/boar-$boarClicks.png"
    play_click $boar 0
  elif [ $(( $(date +%s) - lastWater )) -ge 60 ]; then   # the gauge empties in two minutes or more
    waters=$((waters + 1)); lastWater=$(date +%s); play_click $(at 906 748) 0
  elif [ $(( $(date +%s) - lastBuy )) -ge 30 ] && [ $buys -lt 3 ]; then   # fill the field, four at a time
    buys=$((buys + 1)); lastBuy=$(date +%s); play_click $(at 906 827) 0
  elif [ -n "$product" ]; then
    drags=$((drags + 1)); play_drag $product $palette
  fi
  sleep "$(awk -v t0="$t0" -v now="$(date +%s.%N)" 'BEGIN { d = 1.5 - (now - t0); print (d > 0 ? d : 0) }')"
done
shot last
echo "mode $mode: $actions actions, $drags drags, $boarClicks boar clicks (caught on click ${caught:-none}), $buys buys, $waters waters, $trucks truck stays"
if [ -n "$level" ]; then echo "level 1 reached after $level s of play"; else echo "level 1 not reached in $limit s of play"; fi
echo "last shot: $PLAY_DIR/shots/last.png"
play_stop
