#!/usr/bin/env bash
# Builds Heliovista (Release) with its data archive and starts it from its run directory.
# Without a usable X display it starts its own Xvfb and says which display it used.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
build="$top/build-release"

"$top/scripts/install-deps.sh" run
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHELIOVISTA_TESTS=OFF
cmake --build "$build" --target heliovista data_archive -j"$(nproc)"

# The program finds "data.dat" and "config.dat" in its working directory; a config.dat the
# user saved there stays. A settings file in the working directory keeps the settings,
# screenshots and time-lapses of this run directory there, out of the user's own folders.
run_dir="$build/run"
mkdir -p "$run_dir"
cp -f "$build/data.dat" "$run_dir/data.dat"
[ -e "$run_dir/config.dat" ] || : > "$run_dir/config.dat"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
# A local display ":N" is usable when its socket exists; a forwarded one is taken as it is.
display_usable() {
    case "${DISPLAY:-}" in
        "") return 1 ;;
        :*) local number="${DISPLAY#:}"; [ -S "/tmp/.X11-unix/X${number%%.*}" ] ;;
        *) return 0 ;;
    esac
}
if ! display_usable; then
    exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
    xvfb_pid=$!
    read -r number <&3
    export DISPLAY=":$number"
    # The server names its display a moment before it takes connections.
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
    echo "No usable X display: Heliovista runs on its own Xvfb at DISPLAY=$DISPLAY"
fi

cd "$run_dir"
if [ -n "$xvfb_pid" ]; then
    # Nothing else gives the window the focus there, and the program draws only while its
    # window is active.
    (sleep 3; xdotool search --sync --name '^Heliovista$' windowfocus >/dev/null 2>&1 || true) &
fi
set +e
./heliovista
status=$?
exit $status
