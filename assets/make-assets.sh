#!/usr/bin/env bash
# Remakes KVB's own artwork in assets/: the splash bitmap, the two About pictures
# and the application icon. Needs ImageMagick 6 (`convert`). Everything is drawn
# from formulas, with no noise and no timestamps, so a re-run gives the same bytes.
set -euo pipefail

cd "$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Keep PNG intermediates (and the PNG inside the icon) free of date chunks.
noDate=(-define png:exclude-chunks=date,time +set date:create +set date:modify)

navy='#0b1430'
indigo='#23336a'
cyan='#38c9dc'
amber='#f2a93b'
white='#ffffff'

# A DejaVu face when one is installed, otherwise convert's default font.
FontArgs() {
    local file
    file="$(fc-match -f '%{file}' "DejaVu Sans:$1" 2>/dev/null || true)"
    if [[ "$file" == *DejaVu* ]]; then
        printf -- '-font\n%s\n' "$file"
    fi
}
mapfile -t boldFont < <(FontArgs bold)
mapfile -t bookFont < <(FontArgs book)

# Splash, 400 x 100: a waveform across a dark gradient, an equaliser on the
# right and the name on the left.
SplashWave() {
    awk 'BEGIN {
        printf "stroke-linejoin round polyline";
        for (x = 0; x <= 400; x += 2) {
            envelope = 0.35 + 0.65 * sin(3.14159265 * x / 400);
            printf " %d,%.1f", x, 50 + 20 * envelope * sin(x / 11.0) * cos(x / 37.0);
        }
    }'
}

SplashBars() {
    awk -v cyan="$cyan" -v amber="$amber" 'BEGIN {
        for (i = 0; i < 31; i++) {
            x = 176 + i * 7;
            h = 12 + 62 * (0.5 + 0.5 * sin(i * 0.55)) * (0.55 + 0.45 * cos(i * 0.21));
            top = 88 - int(h);
            printf "fill %s rectangle %d,%d %d,88 ", cyan, x, top, x + 4;
            printf "fill %s rectangle %d,%d %d,%d ", amber, x, top - 4, x + 4, top - 3;
        }
    }'
}

convert -size 400x100 "gradient:$navy-$indigo" \
    -stroke "${cyan}80" -strokewidth 2 -fill none -draw "$(SplashWave)" \
    -stroke none -draw "$(SplashBars)" \
    -fill "${white}" "${boldFont[@]}" -pointsize 46 -annotate +18+56 'KVB' \
    -fill "#a8dcff" "${bookFont[@]}" -pointsize 15 -annotate +21+82 'Gui For DUNQ' \
    -alpha off -type TrueColor BMP3:splash.bmp

# About pictures, 57 x 57 on the About box's white: drawn at 4x, then reduced.
# SoundArc R: an open arc of radius R, -50 to +50 degrees around the speaker's
# mouth. Round joins: with the default ones convert strokes a chord across the arc.
SoundArc() {
    awk -v r="$1" 'BEGIN {
        printf "stroke-linejoin round polyline";
        for (a = -50; a <= 50; a += 5) {
            printf " %.1f,%.1f", 104 + r * cos(a * 3.14159265 / 180), 114 + r * sin(a * 3.14159265 / 180);
        }
    }'
}

convert -size 228x228 xc:white \
    -fill "$indigo" -stroke none \
    -draw 'rectangle 22,88 58,140' \
    -draw 'polygon 58,88 104,48 104,180 58,140' \
    -fill none -stroke "$cyan" -strokewidth 12 \
    -draw "$(SoundArc 34)" -draw "$(SoundArc 62)" \
    -stroke "$amber" -draw "$(SoundArc 90)" \
    -resize 57x57 -strip -interlace none -quality 90 JPEG:about-left.jpg

convert -size 228x228 xc:white \
    -fill "$navy" -stroke none -draw 'circle 114,114 114,10' \
    -fill none -stroke "$indigo" -strokewidth 3 \
    -draw 'circle 114,114 114,22' -draw 'circle 114,114 114,36' \
    -draw 'circle 114,114 114,50' \
    -stroke "${cyan}c0" -strokewidth 6 -draw 'arc 30,30 198,198 200,250' \
    -stroke none -fill "$amber" -draw 'circle 114,114 114,70' \
    -fill white -draw 'circle 114,114 114,104' \
    -fill "$navy" -draw 'rectangle 118,78 124,130' -draw 'ellipse 110,130 12,9 0,360' \
    -draw 'polygon 124,78 142,90 142,98 124,88' \
    -resize 57x57 -strip -interlace none -quality 90 JPEG:about-right.jpg

# Icon: three equaliser bars on a rounded tile, laid out on a 16-unit grid and
# drawn natively at each size, bar edges on whole pixels, so they stay sharp.
IconFrame() {
    local size="$1"
    local draw
    draw="$(awk -v s="$size" -v indigo="$indigo" -v cyan="$cyan" -v amber="$amber" 'BEGIN {
        u = s / 16;
        width = int(2 * u + 0.5);
        bottom = int(13 * u + 0.5) - 1;
        printf "fill %s roundrectangle 0,0 %d,%d %.2f,%.2f ", indigo, s - 1, s - 1, 3 * u, 3 * u;
        split("3 7 11", x0);
        split("7 3 5", y0);
        for (i = 1; i <= 3; i++) {
            left = int(x0[i] * u + 0.5);
            printf "fill %s rectangle %d,%d %d,%d ", (i == 2 ? amber : cyan),
                left, int(y0[i] * u + 0.5), left + width - 1, bottom;
        }
    }')"
    convert -size "${size}x${size}" xc:none -draw "$draw" "${noDate[@]}" \
        "PNG32:$work/icon-$size.png"
}

for size in 16 24 32 48 256; do
    IconFrame "$size"
done
convert "${noDate[@]}" "$work"/icon-{16,24,32,48,256}.png KVB.ico
