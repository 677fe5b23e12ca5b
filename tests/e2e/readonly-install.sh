#!/usr/bin/env bash
# Runs the read-only install tests on folders that really refuse writes: those of a user who is
# not root, made read-only with chmod. Root writes through the permission bits, so when run as
# root the cases run under a throwaway user id (no account of the system) with a Wine prefix of
# its own, kept in the build folder. Where no write can be refused, the test fails: it is never
# skipped.
#   readonly-install.sh <KVB.exe> <test program> <build folder>
set -u
kvb=$1 tests=$2 build=$3
here=$(cd "$(dirname "$0")" && pwd)
runUnderWine="$here/../run-under-wine"

refuse() {
    echo "readonly-install.sh: $*"
    exit 1
}

windows() { printf 'Z:%s' "${1//\//\\}"; }

# as <command...>: runs it as the user the cases run as.
if [ "$(id -u)" -ne 0 ]; then
    as() { "$@"; }
else
    command -v setpriv >/dev/null || refuse "root, and no setpriv to leave root with"
    user=61000
    while getent passwd "$user" >/dev/null || getent group "$user" >/dev/null; do
        user=$((user + 1))
    done
    as() {
        setpriv --reuid="$user" --regid="$user" --clear-groups \
            env HOME="$home" USER=kvb-readonly WINEPREFIX="$prefix" "$@"
    }
    # Wine takes only a prefix its user owns; one made for another id is made again.
    userRoot="$build/readonly-user"
    prefix="$userRoot/wineprefix" home="$userRoot/home"
    if [ "$(stat -c %u "$userRoot" 2>/dev/null)" != "$user" ]; then
        rm -rf "$userRoot"
        mkdir -p "$home" && chown -R "$user:$user" "$userRoot" || refuse "cannot make $userRoot"
    fi
    as bash -c 'source "$1/scripts/common.sh" && kvb_prepare_prefix "$WINEPREFIX"' bash \
        "$here/../.." || refuse "cannot make a Wine prefix for user $user"
fi

root=$(mktemp -d "$build/readonly-install.XXXXXX") || exit 1
cleanup() {
    [ "$(id -u)" -eq 0 ] && as wineserver -k 2>/dev/null
    chmod -R u+w "$root" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
[ "$(id -u)" -ne 0 ] || chown "$user:$user" "$root" || exit 1

# refuse_writes <path>: takes the user's write permission away and makes sure it is gone for real.
refuse_writes() {
    as chmod a-w "$1" || refuse "cannot make $1 read-only"
    if [ -d "$1" ]; then
        ! as touch "$1/probe" 2>/dev/null || refuse "$1 takes writes despite its permission bits"
    else
        ! as sh -c ': >>"$1"' sh "$1" 2>/dev/null || refuse "$1 takes writes despite its permission bits"
    fi
}

# run <case> <folder>: the test case against a prepared install folder.
run() {
    as env KVB_READONLY_INSTALL="$(windows "$2")" "$runUnderWine" "$tests" \
        --gtest_filter="ReadOnlyInstall.$1"
}

folder="$root/folder"
as mkdir "$folder" && as cp "$kvb" "$folder/KVB.exe" || exit 1
refuse_writes "$folder"
run AFolderThatRefusesWritesKeepsTheSettingsInAppData "$folder" || exit 1

file="$root/file"
as mkdir "$file" "$file/work" && as cp "$kvb" "$file/KVB.exe" || exit 1
work=$(windows "$file/work")
printf '[config]\r\ndossexportimport=%s\r\noption=extract\r\nmethod=sfx\r\n' "$work" |
    as sh -c 'cat >"$1"' sh "$file/config.ini" || exit 1
refuse_writes "$file/config.ini"
run AReadOnlyConfigBesideTheProgramGivesTheStartingValues "$file" || exit 1
