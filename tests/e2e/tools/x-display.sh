# Pictures of the X display itself, for the scripts and tests that look at it. Sourced, not run.
#
# `xwd -root` is no picture of the display under Wine: Wine gives its windows a colormap of its
# own, so xwd puts the picture together window by window, and a window that lies wholly inside
# another one (a message box over its owner, the folder picker) comes out black although the
# display shows it painted. ImageMagick's import, sent against the root window (-screen), reads
# the display's own pixels in one GetImage request.

# kvb_x_display_png <file.png>: the whole X display ($DISPLAY) as it is now.
kvb_x_display_png() {
  import -display "$DISPLAY" -window root -screen -strip "$1"
}

# kvb_png_crop <from.png> <to.png> <left> <top> <width> <height>
kvb_png_crop() {
  convert "$1" -crop "${5}x${6}+${3}+${4}" +repage -strip "$2"
}

# kvb_dark_share <picture>: the share (0 to 1) of its pixels that are black or nearly so.
kvb_dark_share() {
  convert "$1" -colorspace Gray -threshold 12% -negate -format '%[fx:mean]' info:
}

# kvb_differing_share <a> <b>: the share of pixels that differ between two pictures of one size.
kvb_differing_share() {
  local differing total
  differing=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 >/dev/null)
  total=$(convert "$1" -format '%[fx:w*h]' info:)
  awk -v d="${differing%% *}" -v t="$total" 'BEGIN { printf "%.4f\n", d / t }'
}
