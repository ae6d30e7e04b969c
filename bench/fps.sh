#!/usr/bin/env bash
# bench/fps.sh BUILD_DIR [STARTS] [BASELINE_BUILD_DIR]: what a user feels of Heliovista's speed
# and memory, side by side with a peer solar-system viewer (Debian's openuniverse, installed when
# missing) and the floor scene (bench_floor: the engine alone), all on Mesa's software OpenGL
# under Xvfb, at the window sizes people use: 800 by 600 and 1920 by 1080 (one Xvfb of each
# screen size; every subject fills it, the peer with -fullscreen).
# The runs are interleaved: each round starts every subject once at each size. Frames are
# counted from outside by a preloaded counter of buffer swaps (libhv_swapcounter.so), so nothing
# in the programs changes. Each start lasts ten seconds; Heliovista runs five times a round: in
# its solar view, with the galaxy view switched on, with Ruler on (clicked at second 2.5), with
# the orrery view on and while recording a time-lapse (keys O and T at second 2.5; the pictures
# written per second are counted from their files). With a baseline build, its Heliovista runs
# the same five starts, so that the first frame and the ratios can be set against it.
# Per start, over seconds 4 to 9: frames per second, processor time per frame (all threads,
# user and system, from /proc/PID/stat; it varies far less than the frame rate on a shared
# machine), the time to the first frame, private memory (USS: private clean and dirty pages) and
# proportional memory (PSS) from /proc/PID/smaps_rollup at second 9, and the peak resident
# memory (VmHWM). Then the ratios against the peer, with their spread over the rounds, and the
# targets, each met or NOT met.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build-test}" && pwd)"
starts="${2:-5}"
baseline=""
[ -n "${3:-}" ] && baseline="$(cd "$3" && pwd)"
sizes="800x600 1920x1080"

if ! command -v openuniverse >/dev/null; then
    echo "Installing the peer, Debian's openuniverse"
    apt-get install -y -qq openuniverse >/dev/null
fi
for needed in "$build/run/heliovista" "$build/bench/bench_floor" \
    "$build/bench/libhv_swapcounter.so" "$build/data.dat" \
    ${baseline:+"$baseline/run/heliovista"}; do
    [ -e "$needed" ] || { echo "missing $needed: build the targets heliovista, bench_floor," \
        "hv_swapcounter and data_archive first" >&2; exit 2; }
done

work="$(mktemp -d)"
servers=()
trap 'for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done; rm -rf "$work"' EXIT
declare -A displays
for size in $sizes; do
    exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null)
    servers+=($!)
    read -r number <&3
    exec 3<&-
    displays[$size]=":$number"
    for _ in $(seq 50); do DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.2; done
done

for size in $sizes; do
    for program in heliovista ${baseline:+baseline}; do
        folder="$work/$program-$size"
        mkdir -p "$folder"
        cp "$build/data.dat" "$folder/"
        printf 'width %s\nheight %s\nvsync 0\nbackgroundrendering 1\n' "${size%x*}" "${size#*x}" \
            >"$folder/config.dat"
    done
done

# Sleeps until OFFSET seconds after the launch time LAUNCH.
sleep_until() {
    local wait
    wait=$(awk -v launch="$1" -v offset="$2" -v now="$(date +%s.%N)" \
        'BEGIN { w = launch + offset - now; print (w > 0 ? w : 0) }')
    sleep "$wait"
}

# User plus system clock ticks of the whole process, all threads.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}

# One start: SUBJECT SIZE ROUND COMMAND...; leaves the launch time, the swap times, the processor
# time over seconds 4 to 9 and the memory figures in $work/SUBJECT-SIZE-ROUND.*
run_once() {
    local subject="$1" size="$2" round="$3"
    shift 3
    local base="$work/$subject-$size-$round"
    local launch
    launch=$(date +%s.%N)
    echo "$launch" >"$base.launch"
    HELIOVISTA_SWAP_LOG="$base.swaps" LD_PRELOAD="$build/bench/libhv_swapcounter.so" \
        "$@" >"$base.out" 2>&1 &
    local pid=$!
    sleep_until "$launch" 2.5
    case "${subject#baseline-}" in
    galaxy) xdotool mousemove 297 35 click 1 ;;
    ruler) xdotool mousemove 381 35 click 1 ;;
    orrery) xdotool mousemove 400 300 key o ;;
    recording) xdotool mousemove 400 300 key t ;;
    esac
    sleep_until "$launch" 4
    echo "$(date +%s.%N) $(cpu_ticks "$pid")" >"$base.cpu"
    sleep_until "$launch" 9
    echo "$(date +%s.%N) $(cpu_ticks "$pid")" >>"$base.cpu"
    awk '/^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 }
         END { print uss + 0, pss + 0 }' "/proc/$pid/smaps_rollup" >"$base.memory" 2>/dev/null ||
        echo "0 0" >"$base.memory"
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" >"$base.peak" 2>/dev/null ||
        echo 0 >"$base.peak"
    sleep_until "$launch" 9.8
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "${subject#baseline-}" = recording ]; then
        # When each time-lapse picture was written; the folder goes, so the disk stays free.
        find . -maxdepth 2 -path './timelapse-*/frame-*.jpg' -printf '%T@\n' >"$base.written"
        rm -rf ./timelapse-*
    fi
    xdotool mousemove 400 300 >/dev/null 2>&1 || true
}

views="heliovista galaxy ruler orrery recording"
subjects="heliovista peer floor galaxy ruler orrery recording"
[ -n "$baseline" ] && for view in $views; do subjects="$subjects baseline-$view"; done
for round in $(seq "$starts"); do
    for size in $sizes; do
        echo "round $round of $starts at $size"
        export DISPLAY="${displays[$size]}"
        for subject in $subjects; do
            case "$subject" in
            baseline-*) (cd "$work/baseline-$size" &&
                run_once "$subject" "$size" "$round" "$baseline/run/heliovista") ;;
            peer) (cd "$work" && run_once peer "$size" "$round" openuniverse -fullscreen) ;;
            floor) (cd "$work" && run_once floor "$size" "$round" "$build/bench/bench_floor" \
                "${size%x*}" "${size#*x}") ;;
            *) (cd "$work/heliovista-$size" &&
                run_once "$subject" "$size" "$round" "$build/run/heliovista") ;;
            esac
        done
    done
done

python3 - "$work" "$starts" "$sizes" "$subjects" "$(getconf CLK_TCK)" <<'PYTHON'
import math, statistics, sys
work, starts, sizes, subjects = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4].split()
ticks_per_second = int(sys.argv[5])
names = {"heliovista": "solar view", "galaxy": "galaxy view", "ruler": "Ruler mode",
         "orrery": "orrery view", "recording": "time-lapse", "peer": "peer (openuniverse)",
         "floor": "floor (engine alone)"}
def name(subject):
    if subject.startswith("baseline-"):
        return "baseline " + names[subject[len("baseline-"):]]
    return names[subject]

def start_figures(subject, size, round):
    base = f"{work}/{subject}-{size}-{round}"
    launch = float(open(base + ".launch").read())
    try:
        swaps = [float(line) for line in open(base + ".swaps") if line.strip()]
    except FileNotFoundError:
        swaps = []
    (t0, c0), (t1, c1) = [tuple(map(float, line.split())) for line in open(base + ".cpu")]
    frames = sum(1 for t in swaps if t0 <= t < t1)
    tick = 1000.0 / ticks_per_second
    uss, pss = (int(x) / 1024.0 for x in open(base + ".memory").read().split())
    figures = dict(first=(swaps[0] - launch) if swaps else math.nan,
                   fps=frames / (t1 - t0) if t1 > t0 else math.nan,
                   cpu=(c1 - c0) * tick / frames if frames else math.nan,
                   uss=uss, pss=pss, peak=int(open(base + ".peak").read() or 0) / 1024.0)
    if subject.endswith("recording"):
        times = [float(line) for line in open(base + ".written") if line.strip()]
        figures["written"] = sum(1 for t in times if t0 <= t < t1) / (t1 - t0)
    return figures

results = {(s, z): [start_figures(s, z, r) for r in range(1, starts + 1)]
           for s in subjects for z in sizes}
median = lambda xs: statistics.median(xs) if xs else math.nan

print()
for size in sizes:
    print(f"At {size} (per start: fps, CPU ms a frame, first frame s, USS/PSS/VmHWM MB)")
    print(f"  {'subject':28} {'fps':>6} {'CPU ms':>7} {'first s':>8} {'USS':>6} {'PSS':>6} "
          f"{'VmHWM':>6}   fps by start | CPU ms by start")
    for s in subjects:
        rs = results[(s, size)]
        m = {k: median([r[k] for r in rs]) for k in ("fps", "cpu", "first", "uss", "pss", "peak")}
        print(f"  {name(s):28} {m['fps']:>6.1f} {m['cpu']:>7.1f} {m['first']:>8.3f} "
              f"{m['uss']:>6.1f} {m['pss']:>6.1f} {m['peak']:>6.1f}   "
              + " ".join(f"{r['fps']:.1f}" for r in rs) + " | "
              + " ".join(f"{r['cpu']:.1f}" for r in rs))
    w = [r["written"] for r in results[("recording", size)]]
    print(f"  time-lapse pictures written per second, by start: "
          + " ".join(f"{x:.1f}" for x in w))
    print()

def ratios(subject, other, size, key):
    """Per-round ratios of a figure: rounds are interleaved, so each ratio compares starts made
    within the same minute."""
    return [a[key] / b[key] for a, b in zip(results[(subject, size)], results[(other, size)])]

def spread(xs):
    return f"{median(xs):.2f} (from {min(xs):.2f} to {max(xs):.2f})"

print("Ratios, median over the rounds (spread over the rounds)")
for size in sizes:
    for s in subjects:
        if s in ("peer", "floor"):
            continue
        print(f"  {size:>9} {name(s):28} fps / peer {spread(ratios(s, 'peer', size, 'fps'))}, "
              f"CPU a frame / peer {spread(ratios(s, 'peer', size, 'cpu'))}")
    print(f"  {size:>9} {'solar view':28} USS / peer {spread(ratios('heliovista', 'peer', size, 'uss'))}, "
          f"PSS / peer {spread(ratios('heliovista', 'peer', size, 'pss'))}")
    print(f"  {size:>9} {'solar view':28} first frame / peer "
          f"{spread(ratios('heliovista', 'peer', size, 'first'))}, / floor "
          f"{spread(ratios('heliovista', 'floor', size, 'first'))}")
print()

targets = []
big = "1920x1080"
for s in ("heliovista", "galaxy", "orrery"):
    fps = median(ratios(s, "peer", big, "fps"))
    cpu = median(ratios(s, "peer", big, "cpu"))
    targets.append((f"{big} {names[s]}: fps >= 1.3x the peer's ({fps:.2f})", fps >= 1.3))
    targets.append((f"{big} {names[s]}: CPU a frame <= 0.75x the peer's ({cpu:.2f})", cpu <= 0.75))
rec = median(ratios("recording", "heliovista", big, "fps"))
targets.append((f"{big} time-lapse: fps >= 0.6x the same view's without recording ({rec:.2f})",
                rec >= 0.6))
uss = median([median(ratios("heliovista", "peer", z, "uss")) for z in sizes])
targets.append((f"private memory (USS) <= 0.65x the peer's ({uss:.2f})", uss <= 0.65))
if "baseline-heliovista" in subjects:
    for s in ("heliovista", "galaxy", "ruler", "orrery", "recording"):
        now = median(ratios(s, "peer", "800x600", "fps"))
        before = median(ratios("baseline-" + s, "peer", "800x600", "fps"))
        targets.append((f"800x600 {names[s]}: fps / peer no lower than the baseline's "
                        f"({now:.2f} against {before:.2f})", now >= before))
    first = median(ratios("heliovista", "baseline-heliovista", "800x600", "first"))
    targets.append((f"first frame no later than the baseline's ({first:.2f}x)", first <= 1.0))
else:
    print("(no baseline build given: the 800x600 ratios and the first frame are not compared)")
print("Targets")
for text, met in targets:
    print(f"  {'met    ' if met else 'NOT met'}  {text}")
PYTHON
