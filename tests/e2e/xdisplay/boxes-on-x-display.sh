#!/usr/bin/env bash
# KVB's message box and its folder picker as the X display shows them: each is opened over the
# main window, and the display's own pixels where it stands must be Wine's painted box (its
# caption and its text), not a black rectangle.
#   boxes-on-x-display.sh <kvb_box_on_screen.exe> <KVB.exe> <build folder>
set -u
tool=$1 kvb=$2 build=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/x-display.sh"
runUnderWine="$here/../../run-under-wine"

fail() {
  echo "boxes-on-x-display.sh: $*"
  failed=1
}

# above <value> <limit>, below <value> <limit>: compare shares given as decimals.
above() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'; }
below() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v < l) }'; }

# check_box <button>: opens the box behind the button and looks at it on the display.
check_box() {
  local button=$1 dir pid
  dir=$(mktemp -d "$build/x-display.XXXXXX")
  "$runUnderWine" "$tool" "$(winepath -w "$kvb")" "$button" "$(winepath -w "$dir")" &
  pid=$!
  local deadline=$((SECONDS + 90))
  until [ -s "$dir/box.txt" ] || ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.2
  done
  if [ ! -s "$dir/box.txt" ]; then
    fail "$button: no box came"
    touch "$dir/taken"
    wait "$pid"
    return
  fi
  kvb_x_display_png "$dir/display.png"
  touch "$dir/taken"
  wait "$pid" || fail "$button: the box could not be closed, or KVB did not quit"

  local left top width height
  read -r left top width height <"$dir/box.txt"
  kvb_png_crop "$dir/display.png" "$dir/display-box.png" "$left" "$top" "$width" "$height"
  kvb_png_crop "bmp:$dir/wine.bmp" "$dir/wine-box.png" "$left" "$top" "$width" "$height"
  # The caption: the box's top rows, below its frame. The text: the rest.
  kvb_png_crop "$dir/display-box.png" "$dir/display-caption.png" 4 4 $((width - 8)) 12
  kvb_png_crop "$dir/display-box.png" "$dir/display-body.png" 4 24 $((width - 8)) $((height - 28))

  local caption body differing
  caption=$(kvb_dark_share "$dir/display-caption.png")
  body=$(kvb_dark_share "$dir/display-body.png")
  differing=$(kvb_differing_share "$dir/display-box.png" "$dir/wine-box.png")
  echo "$button: box ${width}x${height}+$left+$top, dark share of caption $caption, of body $body," \
    "share differing from Wine's own copy $differing"
  below "$caption" 0.5 || fail "$button: the caption is black on the display"
  below "$body" 0.5 || fail "$button: the box is black on the display"
  above "$body" 0.002 || fail "$button: the box shows no text on the display"
  below "$differing" 0.02 || fail "$button: the display does not show what Wine painted"
  [ "${failed:-0}" -eq 0 ] && rm -rf "$dir"
}

failed=0
check_box CmdDebug    # "Choose your option, method and file first: ..."
check_box CmdParcour  # the folder picker
exit "$failed"
