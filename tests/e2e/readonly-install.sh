#!/usr/bin/env bash
# Runs the read-only install tests on folders that really refuse writes. As root, Wine's
# read-only attribute and the permission bits stop nothing; the immutable flag does. It is
# taken off again on every way out. Exit 77: this machine cannot set the flag (skipped).
#   readonly-install.sh <KVB.exe> <test program> <work folder>
set -u
kvb=$1 tests=$2 base=$3
root=$(mktemp -d "$base/readonly-install.XXXXXX") || exit 1
trap 'chattr -R -i "$root" 2>/dev/null; rm -rf "$root"' EXIT

windows() { printf 'Z:%s' "${1//\//\\}"; }

probe="$root/probe"
mkdir "$probe"
if ! chattr +i "$probe" 2>/dev/null; then
    echo "cannot set the immutable flag here: skipped"
    exit 77
fi
chattr -i "$probe"

# run <case> <folder>: the test case against a prepared install folder.
run() {
    KVB_READONLY_INSTALL=$(windows "$2") "$(dirname "$0")/../run-under-wine" "$tests" \
        --gtest_filter="ReadOnlyInstall.$1"
}

folder="$root/folder"
mkdir "$folder" && cp "$kvb" "$folder/KVB.exe" && chattr +i "$folder" || exit 1
run AFolderThatRefusesWritesKeepsTheSettingsInAppData "$folder" || exit 1

file="$root/file"
mkdir "$file" "$file/work" && cp "$kvb" "$file/KVB.exe" || exit 1
work=$(windows "$file/work")
printf '[config]\r\ndossexportimport=%s\r\noption=extract\r\nmethod=sfx\r\n' "$work" \
    >"$file/config.ini"
chattr +i "$file/config.ini" || exit 1
run AReadOnlyConfigBesideTheProgramGivesTheStartingValues "$file" || exit 1
