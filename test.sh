#!/usr/bin/env bash
# Checks the layout of every source file against .clang-format, builds Heliovista with warnings
# as errors, runs clang-tidy over the program's folders and runs every test: the unit tests on
# the engine's NULL driver and the end-to-end tests, each of which starts the real program under
# its own Xvfb. Then the unit tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer checks every test process as it ends), also with
# warnings as errors. Exits non-zero when a check or any test fails.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
build="$top/build-test"
asan="$top/build-asan"

"$top/scripts/install-deps.sh" test
"$top/scripts/check-format.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELIOVISTA_WERROR=ON
cmake --build "$build" -j"$(nproc)"
"$top/scripts/check-tidy.sh" "$build"
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE 'bench|soak' || status=1

# GCC leaves float-to-integer overflow out of -fsanitize=undefined; map values reach such
# conversions, so it is asked for here.
cmake -S "$top" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DHELIOVISTA_SANITIZE=ON -DHELIOVISTA_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow"
# Only what the unit tests need: their executables (one per folder) and the data archive.
unit_targets=$(cmake --build "$asan" --target help | sed -n 's/^\.\.\. \(test_[a-z0-9_]*\).*/\1/p' |
    grep -v -x -e test_e2e -e test_soak)
cmake --build "$asan" -j"$(nproc)" --target data_archive $unit_targets
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$asan" --output-on-failure -j"$(nproc)" -L unit || status=1
exit $status
