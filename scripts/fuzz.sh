#!/usr/bin/env bash
# Builds one fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for the given number of seconds.
#   scripts/fuzz.sh config|map|descriptions|font|picture SECONDS [more libFuzzer options]
# The corpus grows in build-fuzz/corpus/TARGET and is kept between runs; it starts from the
# shipped data (fonts and pictures are taken from the built data.dat) and the hand-made
# seeds in fuzz/seeds. An input that breaks the reader is written
# to build-fuzz/findings/TARGET/ and the script exits non-zero.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-fuzz"

if [ $# -lt 2 ]; then
    echo "usage: $0 config|map|descriptions|font|picture SECONDS [libFuzzer options]" >&2
    exit 2
fi
target="$1"
seconds="$2"
shift 2
case "$target" in
config | map | descriptions | font | picture) ;;
*)
    echo "unknown fuzz target \"$target\": config, map, descriptions, font or picture" >&2
    exit 2
    ;;
esac

"$top/scripts/install-deps.sh" test
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHELIOVISTA_FUZZ=ON -DHELIOVISTA_SANITIZE=ON -DHELIOVISTA_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" --target "fuzz_$target" -j2
case "$target" in
font | picture) cmake --build "$build" --target data_archive -j2 ;;
esac

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
rm -rf "$seeds"
mkdir -p "$seeds"
if [ -d "$top/fuzz/seeds/$target" ]; then
    cp "$top/fuzz/seeds/$target/"* "$seeds/"
fi
case "$target" in
map)
    for file in "$top"/data/maps/*.xml; do
        [ "$(basename "$file")" = "_descriptions.xml" ] || cp "$file" "$seeds/"
    done
    ;;
descriptions) cp "$top/data/maps/_descriptions.xml" "$seeds/" ;;
font | picture)
    # The archive's own files of that kind; font textures are named as the target writes them.
    python3 - "$build/data.dat" "$seeds" "$target" <<'PYTHON'
import os, re, sys, zipfile
archive, seeds, target = sys.argv[1:4]
patterns = {"font": r"media_fonts/.*\.xml$",
            "picture": r".*\.(png|jpe?g)$"}
with zipfile.ZipFile(archive) as bundle:
    for name in bundle.namelist():
        if not re.match(patterns[target], name, re.IGNORECASE):
            continue
        data = bundle.read(name)
        if target == "font":
            data = re.sub(rb'filename="[^"]*"', b'filename="media_fonts/fuzz.png"', data)
        with open(os.path.join(seeds, name.replace("/", "_")), "wb") as out:
            out.write(data)
PYTHON
    ;;
esac

cd "$build"
exec "$build/fuzz/fuzz_$target" "$corpus" "$seeds" \
    -dict="$top/fuzz/$target.dict" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@"
