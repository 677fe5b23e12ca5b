# Shared by the scripts in this folder: packages, build, virtual display, Wine prefix.
# Sourced, not run.

KVB_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KVB_BUILD="$KVB_ROOT/build"
# A shell started with no environment at all (env -i) has a PATH of its own but passes none
# on, and cmake finds its own files by it; Wine wants a home folder.
export PATH="${PATH:-/usr/local/bin:/usr/bin:/bin}"
HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
export HOME
export WINEDEBUG=-all
# Wine must never offer to install its Mono or Gecko add-ons.
export WINEDLLOVERRIDES="mscoree,mshtml="

kvb_log() { printf '[kvb] %s\n' "$*" >&2; }

# A command (or an absolute file path) -> the Debian package that provides it.
KVB_NEEDS=(
  "cmake:cmake"
  "make:make"
  "x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix"
  "x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64"
  "wine:wine"
  "/usr/lib/wine/wine64:wine64"
  "Xvfb:xvfb"
  "xauth:xauth"
  "xwd:x11-apps"
  "xdpyinfo:x11-utils"
  "convert-im6.q16:imagemagick"
  "import-im6.q16:imagemagick"
  "/usr/src/googletest/CMakeLists.txt:googletest"
  "/usr/share/wine/fonts/ms_sans_serif.ttf:fonts-wine"
  "zip:zip"
  "unzip:unzip"
  "/usr/sbin/locale-gen:locales"
)

# The UTF-8 locales the tests run Wine under, each as <ANSI code page>:<locale>: Wine takes the
# code page and the language of system messages from the Unix locale. The first is every test's
# own unless it names another (the Western code page, English messages); each is one run of the
# locale matrix. The one list: tests/CMakeLists.txt reads this line as it is written.
KVB_LOCALES=(1252:en_US.UTF-8 932:ja_JP.UTF-8 936:zh_CN.UTF-8 950:zh_TW.UTF-8 949:ko_KR.UTF-8 1251:ru_RU.UTF-8 1250:pl_PL.UTF-8)
KVB_DEFAULT_LOCALE=${KVB_LOCALES[0]#*:}

kvb_have() {
  if [ "${1:0:1}" = / ]; then [ -e "$1" ]; else command -v "$1" >/dev/null 2>&1; fi
}

# The packages the scripts need, the locales Wine runs under, and a UTF-8 locale for Wine.
kvb_install_missing() {
  kvb_install_packages
  kvb_generate_locales
  kvb_use_utf8_locale
}

kvb_install_packages() {
  local missing=() entry
  for entry in "${KVB_NEEDS[@]}"; do
    kvb_have "${entry%%:*}" || missing+=("${entry#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  kvb_log "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q </dev/null
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Generates the locales of KVB_LOCALES that are missing. Each is listed in /etc/locale.gen, so
# that a later locale-gen keeps it, and added to the archive on its own with localedef, which
# leaves the locales already there alone.
kvb_generate_locales() {
  local sudo="" name generated
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  generated=$(locale -a 2>/dev/null)
  for name in "${KVB_LOCALES[@]}"; do
    name=${name#*:}
    name=${name%.UTF-8}
    grep -qix "$name\.utf-\?8" <<<"$generated" && continue
    kvb_log "generating the locale $name.UTF-8"
    grep -qx "$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
      echo "$name.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    # Warnings about the locale's sources give a non-zero status too; what counts is the result.
    $sudo localedef -i "$name" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name.UTF-8" || true
    locale -a 2>/dev/null | grep -qix "$name\.utf-\?8" || {
      kvb_log "cannot generate the locale $name.UTF-8"
      return 1
    }
  done
}

# Without a UTF-8 locale (none set at all, in a container or under env -i, or C) Wine names
# files in ASCII only: Wine gets en_US.UTF-8 then. A UTF-8 locale that is set stays.
kvb_use_utf8_locale() {
  [ "$(locale charmap 2>/dev/null)" = UTF-8 ] && return 0
  # LC_ALL and LC_CTYPE would outrank LANG.
  unset LC_ALL LC_CTYPE
  export LANG=$KVB_DEFAULT_LOCALE
}

# Configures and builds; arguments go to the build step (--target KVB, say).
kvb_build() {
  cmake --preset mingw-wine -S "$KVB_ROOT" >/dev/null
  cmake --build --preset mingw-wine -j "$(nproc)" "$@"
}

# Starts a private virtual display, 1024x768 unless given another size (WxH); sets DISPLAY and
# KVB_XVFB_PID.
kvb_start_xvfb() {
  local fifo size=${1:-1024x768}
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  KVB_XVFB_PID=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  kvb_log "virtual display $DISPLAY"
}

kvb_stop_xvfb() {
  [ -n "${KVB_XVFB_PID:-}" ] && kill "$KVB_XVFB_PID" 2>/dev/null
  KVB_XVFB_PID=""
}

# Creates the Wine prefix once (it takes a while) and sets it up for tests, under the tests' own
# locale: what Wine writes of the locale into a new prefix is then the same on every machine.
kvb_prepare_prefix() {
  local prefix=$1
  local -x LANG=$KVB_DEFAULT_LOCALE LC_ALL=$KVB_DEFAULT_LOCALE
  if [ ! -f "$prefix/.kvb-ready" ]; then
    kvb_log "creating the Wine prefix $prefix"
    rm -rf "$prefix"
    WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1
    # Without a window manager Wine stalls when a captioned window closes, unless
    # it manages the windows itself.
    WINEPREFIX="$prefix" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w
    # Wine's own fonts (MS Sans Serif, Marlett for the caption buttons) are not always found
    # in their package folder; the prefix's font folder always is.
    cp -n /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$prefix/.kvb-ready"
  fi
}

# A copy of a prepared prefix. Wine's own DLLs, most of its size, are shared as hard links, as
# only a prefix update rewrites them; every other file is the copy's own.
kvb_copy_prefix() {
  local from=$1 to=$2
  rm -rf "$to"
  cp -a -l "$from" "$to"
  rm -f "$to/.kvb-ready"
  find "$to" -type f -links +1 ! -path "$to/drive_c/windows/system32/*" -exec sh -c \
    'for f; do cp -p "$f" "$f.kvb-copy" && mv -f "$f.kvb-copy" "$f"; done' sh {} +
}

# A copy of a prepared prefix whose screen reads the given DPI.
kvb_prepare_dpi_prefix() {
  local from=$1 to=$2 dpi=$3
  if [ ! -f "$to/.kvb-ready" ]; then
    kvb_copy_prefix "$from" "$to"
    WINEPREFIX="$to" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX="$to" wineserver -w
    touch "$to/.kvb-ready"
  fi
}

# A copy of a prepared prefix for the tests of another locale.
kvb_prepare_locale_prefix() {
  local from=$1 to=$2
  if [ ! -f "$to/.kvb-ready" ]; then
    kvb_copy_prefix "$from" "$to"
    touch "$to/.kvb-ready"
  fi
}

# Copies KVB.exe into a folder of its own, as a user's copy would be (config.ini lands there),
# and starts it inside a Wine virtual desktop, which draws the title bars a window manager
# would. Returns once the window named by $1 is up.
kvb_start_on_virtual_desktop() {
  local form=$1 runDir="$KVB_BUILD/run"
  mkdir -p "$runDir"
  cp "$KVB_BUILD/app/KVB.exe" "$runDir/"
  (cd "$runDir" && exec wine explorer /desktop=KVB,1024x768 KVB.exe >/dev/null 2>&1) &
  wine "$KVB_BUILD/tools/kvb_wait_window.exe" "$form" 60000 KVB </dev/null
}

# kvb_picture <format> <file.png>: a screen picture on standard input (png, bmp) as a PNG of
# the windows on it. The desktop around them is one colour: trim it away. No time chunks, so
# the same screen gives the same file.
kvb_picture() {
  convert "$1:-" -fuzz 3% -trim +repage -strip -define png:exclude-chunks=date,time "$2"
}

source "$KVB_ROOT/tests/e2e/tools/x-display.sh"

# The X display's own pixels, trimmed as kvb_picture trims them.
kvb_screenshot() {
  kvb_x_display_png png:- | kvb_picture png "$1"
}
