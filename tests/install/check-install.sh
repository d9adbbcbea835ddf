#!/usr/bin/env bash
# The installed tree: `cmake --install` into a temporary prefix puts the programs, the menu
# entry, the icons and the AppStream file in place, and the desktop's own validators accept
# them; `cpack -G DEB` builds a package whose dependencies cover every library the program
# links. Usage: check-install.sh BUILD-DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

id=org.quorvane.Quorvane
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

[ -x "$prefix/bin/quorvane" ] || fail "bin/quorvane is not installed"
if [ -e "$build/quorvane-library" ]; then
    [ -x "$prefix/bin/quorvane-library" ] || fail "bin/quorvane-library is not installed"
fi
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "$desktop is missing"
[ -f "$metainfo" ] || fail "$metainfo is missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# The menu entry starts the installed program and shows the installed icon.
grep -qx 'Name=Quorvane' "$desktop" || fail "the menu entry is not called Quorvane"
grep -qx 'Exec=quorvane' "$desktop" || fail "the menu entry does not start quorvane"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done

# The Debian package: its files and its dependencies.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/deb/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/quorvane ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# The package names alone, one a line ("libc6 (>= 2.34)" -> "libc6").
depends_names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/^ *//; s/[ (].*//')
# Every package that owns a library the programs link directly is a dependency.
for program in "$prefix"/bin/*; do
    resolved=$(ldd "$program")
    while read -r needed; do
        library=$(awk -v name="$needed" '$1 == name && $2 == "=>" { print $3 }' <<< "$resolved")
        [ -n "$library" ] || fail "$needed of $program is not found"
        owner=$(dpkg -S "$library" 2>/dev/null | head -1 | cut -d: -f1) ||
            owner=$(dpkg -S "$(readlink -f "$library")" | head -1 | cut -d: -f1)
        [ -n "$owner" ] || fail "no package owns $library"
        grep -qxF "$owner" <<< "$depends_names" ||
            fail "Depends lacks $owner ($library of $program): $depends"
    done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
for wanted in libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$wanted" <<< "$depends_names" || fail "Depends lacks $wanted: $depends"
done
for wanted in mame fonts-noto-cjk qt6-speech-flite-plugin; do
    grep -q "$wanted" <<< "$recommends" || fail "Recommends lacks $wanted: $recommends"
done
echo "installed tree and package OK"
echo "Depends: $depends"
echo "Recommends: $recommends"
