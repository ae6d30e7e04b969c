#!/usr/bin/env bash
# bench/fps.sh BUILD_DIR [STARTS]: frame rate, first frame and memory of Heliovista side by side
# with a peer solar-system viewer (Debian's openuniverse, installed when missing) and the floor
# scene (bench_floor: the engine alone), all on Mesa's software OpenGL under one Xvfb at 800 by
# 600. The runs are interleaved: each round starts every subject once. Frames are counted from
# outside by a preloaded counter of buffer swaps (libhv_swapcounter.so), so nothing in the
# programs changes. Each start lasts ten seconds; Heliovista runs five times a round: in its
# solar view, with the galaxy view switched on, with Ruler on (clicked at second 2.5), with the
# orrery view on and while recording a time-lapse (keys O and T at second 2.5; the pictures
# written per second are counted from their files).
# Prints, per subject: the median time to the first frame, the median and the lowest of the
# starts' frame rates over seconds 4 to 9, and the peak resident memory; then the ratios.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build-test}" && pwd)"
starts="${2:-5}"

if ! command -v openuniverse >/dev/null; then
    echo "Installing the peer, Debian's openuniverse"
    apt-get install -y -qq openuniverse >/dev/null
fi
for needed in "$build/run/heliovista" "$build/bench/bench_floor" \
    "$build/bench/libhv_swapcounter.so" "$build/data.dat"; do
    [ -e "$needed" ] || { echo "missing $needed: build the targets heliovista, bench_floor," \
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

# One start: SUBJECT ROUND COMMAND...; leaves the launch time, the swap times and the peak
# resident memory in $work/SUBJECT-ROUND.*
run_once() {
    local subject="$1" round="$2"
    shift 2
    local base="$work/$subject-$round"
    date +%s.%N >"$base.launch"
    HELIOVISTA_SWAP_LOG="$base.swaps" LD_PRELOAD="$build/bench/libhv_swapcounter.so" \
        "$@" >"$base.out" 2>&1 &
    local pid=$!
    case "$subject" in
    galaxy) sleep 2.5; xdotool mousemove 297 35 click 1 ;;
    ruler) sleep 2.5; xdotool mousemove 381 35 click 1 ;;
    orrery) sleep 2.5; xdotool mousemove 400 300 key o ;;
    recording) sleep 2.5; xdotool mousemove 400 300 key t ;;
    *) sleep 2.5 ;;
    esac
    sleep 7.3
    grep VmHWM "/proc/$pid/status" | awk '{print $2}' >"$base.peak" || echo 0 >"$base.peak"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$subject" = recording ]; then
        # When each time-lapse picture was written; the folder goes, so the disk stays free.
        find . -maxdepth 2 -path './timelapse-*/frame-*.jpg' -printf '%T@\n' >"$base.written"
        rm -rf ./timelapse-*
    fi
    xdotool mousemove 400 300 >/dev/null 2>&1 || true
}

for round in $(seq "$starts"); do
    echo "round $round of $starts"
    for subject in heliovista peer floor galaxy ruler orrery recording; do
        case "$subject" in
        heliovista | galaxy | ruler | orrery | recording)
            (cd "$work/heliovista" && run_once "$subject" "$round" "$build/run/heliovista") ;;
        peer) (cd "$work" && run_once peer "$round" openuniverse -fullscreen) ;;
        floor) (cd "$work" && run_once floor "$round" "$build/bench/bench_floor") ;;
        esac
    done
done

python3 - "$work" "$starts" <<'PYTHON'
import statistics, sys
work, starts = sys.argv[1], int(sys.argv[2])
names = {"heliovista": "Heliovista, solar view", "galaxy": "Heliovista, galaxy view",
         "ruler": "Heliovista, Ruler mode", "orrery": "Heliovista, orrery view",
         "recording": "Heliovista, time-lapse", "peer": "peer (openuniverse)",
         "floor": "floor (engine alone)"}
results = {}
for subject in names:
    firsts, rates, peaks, written = [], [], [], []
    for round in range(1, starts + 1):
        base = f"{work}/{subject}-{round}"
        launch = float(open(base + ".launch").read())
        try:
            swaps = [float(line) - launch for line in open(base + ".swaps") if line.strip()]
        except FileNotFoundError:
            swaps = []
        firsts.append(swaps[0] if swaps else float("nan"))
        rates.append(sum(1 for t in swaps if 4.0 <= t < 9.0) / 5.0)
        peaks.append(int(open(base + ".peak").read() or 0) / 1024.0)
        if subject == "recording":
            times = [float(line) - launch for line in open(base + ".written") if line.strip()]
            written.append(sum(1 for t in times if 4.0 <= t < 9.0) / 5.0)
    results[subject] = dict(first=statistics.median(firsts), median=statistics.median(rates),
                            lowest=min(rates), peak=max(peaks), rates=rates, written=written)
print()
print(f"{'subject':26} {'first frame':>12} {'median fps':>11} {'lowest fps':>11} {'peak MB':>8}  fps by start")
for subject, name in names.items():
    r = results[subject]
    print(f"{name:26} {r['first']:>10.3f} s {r['median']:>11.1f} {r['lowest']:>11.1f} "
          f"{r['peak']:>8.1f}  {' '.join(f'{x:.1f}' for x in r['rates'])}")
h, p, f = results["heliovista"], results["peer"], results["floor"]
w = results["recording"]["written"]
print(f"time-lapse pictures written per second (median, lowest): "
      f"{statistics.median(w):.1f}, {min(w):.1f}  by start: {' '.join(f'{x:.1f}' for x in w)}")
print()
print(f"median fps, Heliovista / peer:            {h['median'] / p['median']:.2f}")
print(f"lowest start / own median, Heliovista:    {h['lowest'] / h['median']:.2f}")
print(f"galaxy view median fps / peer median fps: {results['galaxy']['median'] / p['median']:.2f}")
print(f"Ruler mode median fps / peer median fps:  {results['ruler']['median'] / p['median']:.2f}")
print(f"orrery view median fps / peer median fps: {results['orrery']['median'] / p['median']:.2f}")
print(f"median fps, Heliovista / floor:           {h['median'] / f['median']:.2f}")
print(f"first frame, Heliovista / floor:          {h['first'] / f['first']:.2f}")
print(f"first frame, Heliovista / peer:           {h['first'] / p['first']:.2f}")
PYTHON
