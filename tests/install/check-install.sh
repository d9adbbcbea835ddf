#!/usr/bin/env bash
# The installed tree: `cmake --install` into a temporary prefix puts the programs, the menu
# entry, the icons and the AppStream file in place, and the desktop's own validators accept
# them; `cpack -G DEB` builds a package whose dependencies cover every library the program
# links, which lintian accepts, whose programs answer --help and --version without a display,
# and whose AppStream file has its release, screenshot, rating and developer.
# Usage: check-install.sh BUILD-DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

id=org.quorvane.Quorvane
prefix=$work/prefix
# The manual pages and the screenshot are made by the build; nothing to do when it is current.
cmake --build "$build" --target quorvane quorvane-library package-files > "$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "the programs or the package files do not build"; }
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

[ -x "$prefix/bin/quorvane" ] || fail "bin/quorvane is not installed"
# The HTTP and speech modules, in the program's private library folder.
modules=()
for name in quorvane-http.so quorvane-speech.so; do
    module=$(cd "$prefix" && find lib -path "*/quorvane/$name" | head -1)
    [ -n "$module" ] || fail "$name is not installed"
    modules+=("$module")
done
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
for file in ./usr/bin/quorvane "${modules[@]/#/./usr/}" ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
# The package names alone, one a line ("libc6 (>= 2.34)" -> "libc6").
depends_names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/^ *//; s/[ (].*//')
# Every package that owns a library the programs or the modules link directly is a dependency.
for program in "$prefix"/bin/* "${modules[@]/#/$prefix/}"; do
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
for wanted in libqt6widgets6 libqt6network6 libqt6texttospeech6 qt6-qpa-plugins libsdl2-2.0-0; do
    grep -qxF "$wanted" <<< "$depends_names" || fail "Depends lacks $wanted: $depends"
done
for wanted in mame fonts-noto-cjk qt6-speech-flite-plugin; do
    grep -q "$wanted" <<< "$recommends" || fail "Recommends lacks $wanted: $recommends"
done

# Stripped programs with Debian's modes; documents, manual pages and the screenshot in place.
doc=./usr/share/doc/quorvane
shot=./usr/share/quorvane/screenshots/main-window.png
for file in $doc/copyright $doc/changelog.gz ./usr/share/man/man1/quorvane.1.gz \
            ./usr/share/man/man1/quorvane-library.1.gz "$shot"; do
    grep -q " $file\$" <<< "$contents" || fail "the package lacks $file"
done
while read -r mode owner _ _ _ path; do
    case $mode in
        d*) wanted=drwxr-xr-x ;;
        *) case $path in ./usr/bin/*) wanted=-rwxr-xr-x ;; *) wanted=-rw-r--r-- ;; esac ;;
    esac
    [ "$mode" = "$wanted" ] || fail "$path has mode $mode, not $wanted"
    [ "$owner" = root/root ] || fail "$path belongs to $owner, not root/root"
done < <(awk '{ print $1, $2, $3, $4, $5, $6 }' <<< "$contents")
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/* "${modules[@]/#/$root/usr/}"; do
    sections=$(readelf -S "$program")
    ! grep -qE '\.(debug_info|symtab) ' <<< "$sections" || fail "$program is not stripped"
done
# The program looks for its modules at a folder relative to its own: the one it names is where
# the package puts them.
folder=$(strings -n 6 "$root/usr/bin/quorvane" | grep -x '\.\./lib/.*quorvane' | head -1)
[ -n "$folder" ] || fail "bin/quorvane names no module folder"
for module in "${modules[@]}"; do
    [ -f "$root/usr/bin/$folder/$(basename "$module")" ] ||
        fail "bin/quorvane looks for its modules in $folder, not where $module is"
done
head -1 "$root/usr/share/doc/quorvane/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
zcat "$root/usr/share/doc/quorvane/changelog.gz" > "$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = \
  "$(dpkg-deb -f "$deb" Version)" ] || fail "the changelog's latest entry is not the package's version"

# --help and --version need no display and leave the home folder alone; a wrong option is
# one line and exit code 2. The manual pages follow each program's --help.
for program in quorvane quorvane-library; do
    page=$(MANWIDTH=200 man --warnings -l "$root/usr/share/man/man1/$program.1.gz" 2> "$work/man.err")
    [ ! -s "$work/man.err" ] || fail "man warns about $program.1: $(cat "$work/man.err")"
    grep -q "^NAME" <<< "$page" || fail "the $program page has no NAME"
done
mkdir "$work/home"
run() {  # run PROGRAM ARGUMENT...: no display, an empty home; sets out, err and rc
    rc=0
    env -i HOME="$work/home" PATH=/usr/bin:/bin "$root/usr/bin/$@" > "$work/out" 2> "$work/err" || rc=$?
    out=$(cat "$work/out"); err=$(cat "$work/err")
}
run quorvane --help
[ "$rc" = 0 ] && [ -z "$err" ] && [ "$(head -1 <<< "$out")" = "Usage: quorvane [OPTION]" ] ||
    fail "quorvane --help: exit $rc, '$err', '$(head -1 <<< "$out")'"
page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/quorvane.1.gz" 2> /dev/null)
for option in --help --version QUORVANE_HOME; do
    grep -q -- "$option" <<< "$page" || fail "the quorvane page lacks $option of its --help"
done
run quorvane --version
[ "$rc" = 0 ] && [ -z "$err" ] && [ "$(head -1 <<< "$out")" = "quorvane $(dpkg-deb -f "$deb" Version)" ] ||
    fail "quorvane --version: exit $rc, '$err', '$out'"
run quorvane --no-such-option
[ "$rc" = 2 ] && [ -z "$out" ] && [ "$(wc -l <<< "$err")" = 1 ] &&
    [ "$err" = "quorvane: unknown option '--no-such-option' (try --help)" ] ||
    fail "quorvane --no-such-option: exit $rc, '$out', '$err'"
[ -z "$(ls -A "$work/home")" ] || fail "--help or --version wrote into the home folder: $(ls -A "$work/home")"

# AppStream: a dated release of this version, the screenshot the package ships, a content
# rating and the developer's name.
python3 - "$root/usr/share/metainfo/$id.metainfo.xml" "$(dpkg-deb -f "$deb" Version)" \
          "$(identify -format '%wx%h' "$root/$shot")" "$(basename "$shot")" <<'PY' || fail "AppStream: see above"
import datetime, sys, xml.etree.ElementTree as ET
path, version, size, shot = sys.argv[1:]
root = ET.parse(path).getroot()
problems = []
release = root.find(f"releases/release[@version='{version}']")
if release is None:
    problems.append(f"no release entry for {version}")
else:
    date = datetime.date.fromisoformat(release.get("date", ""))
    if not datetime.date(2020, 1, 1) <= date <= datetime.date.today():
        problems.append(f"release date {date} is not a real one")
images = [i for i in root.findall("screenshots/screenshot/image") if i.text.endswith("/" + shot)]
if not images:
    problems.append(f"no screenshot names {shot}")
elif f"{images[0].get('width')}x{images[0].get('height')}" != size:
    problems.append(f"the screenshot is {size}, the file says otherwise")
if not root.findall("content_rating[@type='oars-1.1']/content_attribute"):
    problems.append("no content rating attributes")
if not (root.findtext("developer_name") or "").strip():
    problems.append("no developer name")
for problem in problems:
    print("AppStream:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# lintian with the pinned tag set (the ones this lintian still knows), errors and warnings fail.
lintian-explain-tags --list-tags > "$work/known" 2> /dev/null
grep -v '^#' "$here/lintian-tags" | grep -xFf "$work/known" > "$work/tags" || true
# An empty or tiny set would check nothing and pass.
[ "$(wc -l < "$work/tags")" -ge 500 ] || fail "lintian knows only $(wc -l < "$work/tags") of the pinned tags"
lintian --profile debian --tags-from-file "$work/tags" --fail-on error,warning \
        "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian rejects the package"; }

echo "installed tree and package OK"
echo "Depends: $depends"
echo "Recommends: $recommends"
