#!/usr/bin/env bash
# Builds the Debian package from a finished build and checks it: unpacked into
# a scratch root, the desktop entry and the metainfo validate and the program
# finds the data files it came with; installed with apt-get, the game passes
# its content check and draws its menu in a virtual display.
#   BUILD_DIR  build folder (default: build; built first when the game is missing)
#   SHOT       where the menu's screenshot goes (default: BUILD_DIR/package-menu.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -x "$build_dir/app/hacklands" ] || bash scripts/build.sh
shot=${SHOT:-$build_dir/package-menu.png}

echo "package: building"
rm -f "$build_dir"/hacklands_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(realpath "$build_dir"/hacklands_*.deb)
dpkg-deb --field "$deb" Package Version Depends

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "package: unpacked into a scratch root"
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml
# The unpacked program must read the data files beside it, not the source tree's.
"$scratch/root/usr/bin/hacklands" --check-content | tee "$scratch/check"
grep -q "in $scratch/root/usr/share/hacklands\$" "$scratch/check"

echo "package: installed with apt-get"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --reinstall "$deb" >/dev/null
/usr/bin/hacklands --check-content
HACKLANDS_DATA_DIR="$scratch/data" xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/hacklands --screenshot "$shot" --frames 600 --mute
# A menu is pictures and text; a window that drew nothing compresses to a few kilobytes.
size=$(stat -c %s "$shot")
if [ "$size" -lt 30000 ]; then
  echo "package: the menu's screenshot $shot is only $size bytes: did it draw?" >&2
  exit 1
fi
echo "package: $deb installs and draws its menu ($shot)"
