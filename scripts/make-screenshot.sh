#!/usr/bin/env bash
# The AppStream screenshot: the main window on a fresh demo home, 1280x1024, under Xvfb.
#   usage: scripts/make-screenshot.sh QUORVANE-PROGRAM OUT.png
# Without xvfb-run or ImageMagick's import, or when the window does not appear, it says so and
# ends with 0 and no file: the build goes on, and the package test reports the missing picture.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 QUORVANE-PROGRAM OUT.png" >&2
    exit 2
fi
program=$(realpath "$1")
out=$2
for tool in xvfb-run import; do
    if ! command -v "$tool" > /dev/null; then
        echo "make-screenshot: $tool is not installed; no screenshot made" >&2
        rm -f "$out"
        exit 0
    fi
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/make-demo-home.sh" "$work/home" > /dev/null

# Runs inside the virtual display: start the window, wait until its picture stops being a
# blank screen and has settled, take it, end the program.
cat > "$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -u
program=$1; shot=$2
"$program" > /dev/null 2>&1 &
pid=$!
previous=""
same=0
for _ in $(seq 80); do
    sleep 0.5
    kill -0 "$pid" 2> /dev/null || break
    import -window root "$shot.tmp.png" 2> /dev/null || continue
    sum=$(identify -format '%#' "$shot.tmp.png")
    colours=$(identify -format '%k' "$shot.tmp.png")
    if [ "$colours" -gt 16 ] && [ "$sum" = "$previous" ]; then same=$((same + 1)); else same=0; fi
    previous=$sum
    # Unchanged for a second and a half: the start-up has finished painting.
    if [ "$same" -ge 3 ]; then
        mv "$shot.tmp.png" "$shot"
        break
    fi
done
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
[ -f "$shot" ]
INSIDE
chmod +x "$work/inside.sh"
QUORVANE_HOME=$work/home QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$program" "$work/shot.png" ||
    { echo "make-screenshot: the window did not appear; no screenshot made" >&2; rm -f "$out"; exit 0; }
# The same picture every build: no time stamps in the PNG.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$out"
