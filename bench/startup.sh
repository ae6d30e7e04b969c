#!/usr/bin/env bash
# bench/startup.sh BUILD_DIR: times the start-up on OpenGL under its own Xvfb.
set -euo pipefail
build="$(cd "${1:-build-test}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
cp "$build/data.dat" "$work/data.dat"
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=":$number"
# The server names its display a moment before it takes connections.
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
cd "$work"
"$build/bench/bench_startup"
