#!/usr/bin/env bash
# Builds Heliovista and runs every test: the unit tests on the engine's NULL driver and the
# end-to-end tests, each of which starts the real program under its own Xvfb.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
build="$top/build-test"

"$top/scripts/install-deps.sh" test
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE 'bench|soak'
