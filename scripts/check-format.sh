#!/usr/bin/env bash
# Checks that every C and C++ source file the repository tracks is laid out as .clang-format
# says; prints each difference and exits non-zero when there is one.
#   scripts/check-format.sh          check only
#   scripts/check-format.sh --fix    rewrite the files in place
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

mode=check
case "${1:-}" in
    "") ;;
    --fix) mode=fix ;;
    *)
        echo "usage: $0 [--fix]" >&2
        exit 2
        ;;
esac

mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp')
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no C or C++ files found under $top" >&2
    exit 1
fi

if [ "$mode" = fix ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i --style=file
    echo "check-format: formatted ${#files[@]} files"
    exit 0
fi

if ! printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run --Werror --style=file; then
    echo "check-format: files differ from .clang-format; run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files match .clang-format"
