#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's own source files (not the
# tests, tools or benchmarks), using the compile commands of a configured build folder; exits
# non-zero on any finding.
#   scripts/check-tidy.sh [BUILD_DIR]    default: build-test
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build-test}"
folders=(core sky scene pointcloud measurer view ui app)

if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: $build/compile_commands.json is missing; configure the build first" >&2
    exit 1
fi

cd "$top"
mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}")
if [ ${#files[@]} -eq 0 ]; then
    echo "check-tidy: no source files found in ${folders[*]}" >&2
    exit 1
fi

# The build's -Werror would turn the compiler's own warnings into tidy errors; those belong to
# the compiler run, so only the checks of .clang-tidy decide here. The count of warnings
# clang-tidy suppressed in the engine's and the system's headers is left out of the output.
set +e
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 1 clang-tidy --quiet -p "$build" --extra-arg=-Wno-error 2>&1 |
    grep -v -E '^[0-9]+ warnings? generated\.$'
tidy_status=${PIPESTATUS[1]}
set -e
if [ "$tidy_status" -ne 0 ]; then
    echo "check-tidy: findings above (or clang-tidy failed)" >&2
    exit 1
fi
echo "check-tidy: ${#files[@]} files clean"
