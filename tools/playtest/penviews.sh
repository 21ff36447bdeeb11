#!/usr/bin/env bash
# Screenshots of each pen's view in a farm with every pen bought, the truck waiting at the pen's
# stop, and in each the share of light green pixels (grass) and of those outside the pen's fence
# (open grass).
#   PLAY_DISPLAY=:105 tools/playtest/penviews.sh [RUN_FOLDER] [WIDTH HEIGHT] [PEN...]
# from the repository; RUN_FOLDER defaults to build/test/run, the size to 800x600, the pens to
# all nine. Shots land in $PLAY_DIR/shots/pen-PEN-WxH.png. Needs the built scramble tool beside
# the run folder (build/test/tools/scramble) and python3.
here=$(cd "$(dirname "$0")" && pwd)
run=${1:-build/test/run}
W=${2:-800} H=${3:-600}
pens=${*:4}
pens=${pens:-Apple Carrot Chicken Cow Currant Fish Sheep Tomato Wheat}
scramble=$run/../tools/scramble/scramble
. "${PLAY_TOOLS:-$here/../../../shared/tools}/play.sh"
at() { echo $(( W * $1 / 1000 )) $(( H * $2 / 1000 )); }   # window fractions in thousandths

play_sign() {  # the middle of the green Play sign at the top left, when the menu is up
  play_shot menu >/dev/null
  local share box
  read -r share box < <(convert "$PLAY_DIR/shots/menu.png" -crop "$((W / 4))x$((H / 5))+0+0" +repage \
    -fx '(g > r + 0.15 && g > b + 0.15) ? 1 : 0' -format '%[fx:mean] %@' info: 2>/dev/null)
  # The sign fills a good part of that corner; the intro pages show no such green there.
  awk -v s="$share" 'BEGIN { exit !(s > 0.1) }' || return 0
  awk -F'[x+]' '{ print int($3 + $1 / 2), int($4 + $2 / 2) }' <<<"$box"
}
is_grass='u.g > 0.7 && u.g > u.r + 0.1 && u.g > u.b + 0.3'   # not hedges, trees or buttons
grass() {  # SHOT PEN: the share of grass pixels, and of grass outside the pen's fence
  local fence
  fence=$(python3 "$here/view.py" "$run/Data/Scripts" "$2" "$W" "$H" | sed -n 's/^fence //p')
  convert "$1" -fx "($is_grass) ? 1 : 0" -format '%[fx:mean] ' info:
  convert "$1" \( -size "${W}x$H" xc:black -fill white -draw "polygon $fence" \) \
    -fx "($is_grass && v.r < 0.5) ? 1 : 0" -format '%[fx:mean]' info:
}
for pen in $pens; do
  play_prepare "$run" "$W" "$H" || exit 1
  home=$PLAY_DIR/xdg/Tarrow/Glenrow
  printf '[View]\nSave file=View_save.dat\nLast used=yes\n' > "$home/Profiles.dat"
  python3 "$here/penview_save.py" "$here/../../data/Data/Scripts/Default.dat" "$run/Data/Scripts" "$pen" "$PLAY_DIR/save.dat" &&
    "$scramble" encode "$PLAY_DIR/save.dat" "$home/View_save.dat" || exit 1
  play_launch
  for i in 1 2 3 4 5 6; do   # intro pages, however long each takes
    sign=$(play_sign)
    [ -n "$sign" ] && break
    play_click $(at 500 500) 2.5
  done
  play_click $sign 4            # Play: the profile's save
  play_click $(at 500 500) 3    # goal banner
  shot=$(play_shot "pen-$pen-${W}x$H")
  read -r all open < <(grass "$shot" "$pen"; echo)
  echo "$pen ${W}x$H: grass $all, open grass $open, $shot"
  play_stop
done
