#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks it as a desktop would:
# every file of the install is there, the menu entry and the AppStream file
# validate, card files are recognised by their name and by their content and
# open in Orvanel, and the installed executables run.
#
#   tests/install/check-install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1
source_dir=$2
version=$3
app_id=org.orvanel.Orvanel

prefix=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$prefix" "$scratch"' EXIT
failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

# The files a desktop program needs, each listed in the install manifest and present.
expected=(
  bin/orvanel
  bin/orvanel-batch
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/mime/packages/orvanel.xml
  share/icons/hicolor/scalable/apps/orvanel.svg
  share/man/man1/orvanel.1.gz
  share/man/man1/orvanel-batch.1.gz
  share/icons/hicolor/scalable/mimetypes/application-x-orvanel-card.svg
  share/doc/orvanel/copyright
  share/doc/orvanel/changelog.gz
  share/doc/orvanel/help/index.html
  share/doc/orvanel/help/2016.html
  share/doc/orvanel/LICENSE
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/orvanel.png")
done
manifest=$build/install_manifest.txt
for file in "${expected[@]}"; do
  grep -qxF "$prefix/$file" "$manifest" || fail "$file is not in the install manifest"
  [[ -s $prefix/$file ]] || fail "$file was not installed"
done
# Every help page the program carries is installed.
for page in "$source_dir"/resources/help/*.html; do
  [[ -f $prefix/share/doc/orvanel/help/$(basename "$page") ]] || fail "help page $(basename "$page") missing"
done
for size in 16 48 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/orvanel.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the menu entry"
grep -qx 'Categories=Graphics;Publishing;Qt;' "$prefix/share/applications/$app_id.desktop" || fail "menu categories"
# Docks match the window to its menu entry by the window class (X11) and the desktop file name (Wayland).
grep -qx 'StartupWMClass=Orvanel' "$prefix/share/applications/$app_id.desktop" || fail "StartupWMClass"
grep -q '<url type="homepage">' "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo homepage"
grep -q '<screenshot type="default">' "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo screenshot"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli refused the metainfo file"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo release version"

# Card files: by name in either case, and by their content without a telling name.
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
card=$source_dir/tests/fixtures/cards/02-worked-example.orv
cp "$card" "$scratch/CARD.ORV"
cp "$card" "$scratch/card-without-extension"
printf 'not a card\n' >"$scratch/notes.txt"
export XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
for f in "$card" "$scratch/CARD.ORV" "$scratch/card-without-extension"; do
  type=$(xdg-mime query filetype "$f")
  [[ $type == application/x-orvanel-card ]] || fail "xdg-mime takes $(basename "$f") for $type"
done
[[ $(xdg-mime query filetype "$scratch/notes.txt") != application/x-orvanel-card ]] || fail "a text file taken for a card"
# The card-file type has an icon of its own, found under the name desktops look for.
grep -q '<icon name="application-x-orvanel-card"/>' "$prefix/share/mime/packages/orvanel.xml" || fail "card-file icon"
opener=$(xdg-mime query default application/x-orvanel-card)
[[ $opener == "$app_id.desktop" ]] || fail "card files open with '$opener'"

# The installed executables run from the prefix.
[[ $("$prefix/bin/orvanel-batch" --version) == "orvanel-batch $version" ]] || fail "installed orvanel-batch --version"
[[ $("$prefix/bin/orvanel" --version) == "orvanel $version" ]] || fail "installed orvanel --version"
ORVANEL_HOME=$scratch/home "$prefix/bin/orvanel-batch" render "$card" "$scratch/card.png" || fail "installed render"
file "$scratch/card.png" | grep -q "PNG image data, 336 x 192" || fail "installed render gave no 336 x 192 picture"
MANWIDTH=80 man -l "$prefix/share/man/man1/orvanel-batch.1.gz" 2>/dev/null | grep -q "orvanel-batch dump" ||
  fail "the orvanel-batch manual page does not format"

if [[ $failures -gt 0 ]]; then
  printf '%d check(s) failed\n' "$failures" >&2
  exit 1
fi
echo "install into a temporary prefix: all checks passed"
