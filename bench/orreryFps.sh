#!/usr/bin/env bash
# bench/orreryFps.sh BUILD_DIR [STARTS]: Heliovista's frame rate in its solar view and with the
# orrery on (key O at second 2.5), at month speed in the orrery (key 5 right after) as well, on
# Mesa's software OpenGL under one Xvfb at 800 by 600. Frames are counted from outside by the
# preloaded counter of buffer swaps (libhv_swapcounter.so). Each start lasts ten seconds; the
# rate is taken over seconds 4 to 9. Prints, per subject, the median and lowest rate of the
# starts and each start's rate.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build-test}" && pwd)"
starts="${2:-5}"

for needed in "$build/run/heliovista" "$build/bench/libhv_swapcounter.so" "$build/data.dat"; do
    [ -e "$needed" ] || { echo "missing $needed: build the targets heliovista," \
        "hv_swapcounter and data_archive first" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=":$number"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done

mkdir -p "$work/heliovista"
cp "$build/data.dat" "$work/heliovista/"
printf 'width 800\nheight 600\nvsync 0\nbackgroundrendering 1\n' >"$work/heliovista/config.dat"

# One start: SUBJECT ROUND; leaves the launch time and the swap times in $work/SUBJECT-ROUND.*
run_once() {
    local subject="$1" round="$2"
    local base="$work/$subject-$round"
    date +%s.%N >"$base.launch"
    (cd "$work/heliovista" && HELIOVISTA_SWAP_LOG="$base.swaps" \
        LD_PRELOAD="$build/bench/libhv_swapcounter.so" "$build/run/heliovista" \
        >"$base.out" 2>&1) &
    local pid=$!
    sleep 2.5
    xdotool mousemove 790 590
    if [ "$subject" != solar ]; then
        xdotool search --name '^Heliovista$' windowfocus --sync key o >/dev/null 2>&1 || true
    fi
    if [ "$subject" = orrery-month ]; then
        xdotool key 5
    fi
    sleep 7.3
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

for round in $(seq "$starts"); do
    echo "round $round of $starts"
    for subject in solar orrery orrery-month; do
        run_once "$subject" "$round"
    done
done

python3 - "$work" "$starts" <<'PYTHON'
import statistics, sys
work, starts = sys.argv[1], int(sys.argv[2])
names = {"solar": "solar view", "orrery": "orrery, minute/s",
         "orrery-month": "orrery, month/s"}
print(f"{'subject':20} {'median fps':>11} {'lowest fps':>11}  fps by start")
for subject, name in names.items():
    rates = []
    for round in range(1, starts + 1):
        base = f"{work}/{subject}-{round}"
        launch = float(open(base + ".launch").read())
        try:
            swaps = [float(line) - launch for line in open(base + ".swaps") if line.strip()]
        except FileNotFoundError:
            swaps = []
        rates.append(sum(1 for t in swaps if 4.0 <= t < 9.0) / 5.0)
    print(f"{name:20} {statistics.median(rates):>11.1f} {min(rates):>11.1f}  "
          f"{' '.join(f'{x:.1f}' for x in rates)}")
PYTHON
