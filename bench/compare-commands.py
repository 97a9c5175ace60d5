#!/usr/bin/env python3
"""Whole-process comparisons of tarvik-cli's file and history commands with their floor (cat of
the same input, or a bare process start) and a peer (a numpy one-liner, sox), on the large inputs
that `tarvik-bench --make-inputs DIR` writes (bench/make-large-inputs.sh).

Usage: bench/compare-commands.py BUILD_DIR INPUT_DIR [--runs N] [--cpus LIST] [--slow-peers]
                                  [--outputs]

Each command runs once to warm the page cache, then N times (default 5), alternating with the
other commands of its row, pinned with taskset to the given CPUs (default 2-4); the figure is the
median wall time. Memory is the largest resident set GNU time reports for the process
(ru_maxrss, which counts the pages of a mapped file as well), and beside it the largest
anonymous part seen by sampling /proc/PID/status every millisecond (the process's own memory,
without the page cache it maps). Prints Markdown tables.

With --outputs, the commands that write a file from the hour are compared too, once each (sox
takes minutes over the hour): `export` beside `sox FILE OUT.dat`, `plot --whole` (1920 x 600)
beside ffmpeg's `showwavespic` picture of the same size, when ffmpeg is installed. Their outputs
go to a folder of their own in INPUT_DIR (some gigabytes of text for a moment), removed after
each run.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

NUMPY_STATS = (
    "import numpy as n;r=n.fromfile('tarvik.dat',dtype=[('t','<u4'),('s','<f4')]);"
    "s=r['s'].astype(float);print(len(s),s.mean(),s.std(ddof=1),s.max()-s.min(),s.min(),s.max())")
NUMPY_LIST = (
    "import numpy as n,sys;r=n.fromfile('tarvik.dat',dtype=[('t','<u4'),('s','<f4')]);"
    "n.savetxt(sys.stdout,n.column_stack([r['t'],r['s']]),fmt='%d %.2f')")
NUMPY_WAVE = (
    "import numpy as n,sys;w=n.memmap(sys.argv[1],dtype='<i2',mode='r',offset=44);"
    "print(abs(w).max(),w.size)")


def max_rss(argv, cwd, cpus):
    """The command's largest resident set in KiB, as GNU time reports it: a fork of this
    script would count the script's own pages from before the exec."""
    if cpus and shutil.which("taskset"):
        argv = ["taskset", "-c", cpus] + argv
    out = os.path.join(cwd, ".maxrss")
    with open(os.devnull, "wb") as null:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out] + argv, cwd=cwd, stdout=null,
                       stderr=null)
    with open(out) as f:
        value = int(f.read().split()[-1])
    os.unlink(out)
    return value


def run_once(argv, cwd, cpus, sample=True):
    """Wall seconds, largest RssAnon seen in KiB, exit status."""
    if cpus and shutil.which("taskset"):
        argv = ["taskset", "-c", cpus] + argv
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, cwd=cwd, stdout=null, stderr=null)
        anon = 0
        status_path = "/proc/%d/status" % proc.pid
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG if sample else 0)
            if pid != 0:
                break
            try:
                with open(status_path) as f:
                    for line in f:
                        if line.startswith("RssAnon:"):
                            anon = max(anon, int(line.split()[1]))
            except OSError:
                pass
            time.sleep(0.001)
        proc.returncode = status
        wall = time.perf_counter() - start
    return wall, anon, status


def measure_once(rows, cpus, scratch):
    """Rows of slow commands, each run once: wall time, largest RssAnon, then ru_maxrss from a
    second run under GNU time. Each run starts with an empty scratch folder."""
    results = {}
    for label, commands in rows:
        for name, argv, cwd in commands:
            for step in ("time", "rss"):
                shutil.rmtree(scratch, ignore_errors=True)
                os.makedirs(scratch)
                if step == "time":
                    wall, anon, status = run_once(argv, cwd, cpus, sample=True)
                    if status != 0:
                        sys.exit("compare-commands: %s failed (%s): %s" % (name, status,
                                                                            " ".join(argv)))
                else:
                    maxrss = max_rss(argv, cwd, cpus)
            results[name] = (wall, maxrss, anon)
        print("measured:", label, file=sys.stderr)
    shutil.rmtree(scratch, ignore_errors=True)
    return results


def measure(rows, runs, cpus):
    """rows: list of (label, [(name, argv, cwd)]). Returns {name: (median s, maxrss, anon)}."""
    results = {}
    for label, commands in rows:
        for name, argv, cwd in commands:
            _, _, status = run_once(argv, cwd, cpus, sample=False)  # warm-up
            # The analysis of shot-free noise ends in "no peak" (status 1); a reference must work.
            if status != 0 and not argv[0].endswith("tarvik-cli"):
                sys.exit("compare-commands: %s failed (%s): %s" % (name, status, " ".join(argv)))
        times = {name: [] for name, _, _ in commands}
        mem = {name: (0, 0) for name, _, _ in commands}
        for _ in range(runs):
            for name, argv, cwd in commands:
                wall, _, _ = run_once(argv, cwd, cpus, sample=False)
                times[name].append(wall)
        for name, argv, cwd in commands:
            _, anon, _ = run_once(argv, cwd, cpus, sample=True)
            maxrss = max_rss(argv, cwd, cpus)
            mem[name] = (maxrss, anon)
            results[name] = (statistics.median(times[name]), maxrss, anon)
        print("measured:", label, file=sys.stderr)
    return results


def fmt_time(s):
    return "%.1f ms" % (s * 1000) if s < 10 else "%.2f s" % s


def fmt_mem(kib):
    return "%.1f MiB" % (kib / 1024.0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("inputs")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cpus", default="2-4")
    ap.add_argument("--slow-peers", action="store_true",
                    help="also numpy's savetxt listing and sox stat of the hour (seconds each)")
    ap.add_argument("--outputs", action="store_true",
                    help="also export and plot of the hour beside sox and ffmpeg, once each")
    a = ap.parse_args()
    cli = os.path.abspath(os.path.join(a.build, "bin", "tarvik-cli"))
    inputs = os.path.abspath(a.inputs)
    wave = os.path.join(inputs, "hour-16bit-48000.wav")
    py = sys.executable  # the one this runs under, which has numpy
    rows = []
    for size in ("1e6", "1e7"):
        d = os.path.join(inputs, "history-" + size)
        store = os.path.join(d, "tarvik.dat")
        both = [store, store + ".desc"]
        rows.append(("stats " + size, [
            ("stats " + size, [cli, "stats"], d),
            ("cat store " + size, ["cat", store], d),
            ("numpy stats " + size, [py, "-c", NUMPY_STATS], d)]))
        history = [("history " + size, [cli, "history"], d),
                   ("history --csv " + size, [cli, "history", "--csv"], d),
                   ("cat store+desc " + size, ["cat"] + both, d)]
        if a.slow_peers:
            history.append(("numpy list " + size, [py, "-c", NUMPY_LIST], d))
        rows.append(("history " + size, history))
    hour = [("analyze hour", [cli, "analyze", wave], inputs),
            ("calibrate hour", [cli, "calibrate", wave], inputs),
            ("cat hour", ["cat", wave], inputs),
            ("numpy hour", [py, "-c", NUMPY_WAVE, wave], inputs)]
    if a.slow_peers:
        hour.append(("sox stat hour", ["sox", wave, "-n", "stat"], inputs))
    rows.append(("hour", hour))
    rows.append(("info", [
        ("info", [cli, "info", wave], inputs),
        ("sox --i", ["sox", "--i", wave], inputs),
        ("true", ["true"], inputs)]))
    r = measure(rows, a.runs, a.cpus)
    if a.outputs:
        scratch = os.path.join(inputs, "outputs")
        outputs = [("export hour", [
            ("export hour", [cli, "export", wave, os.path.join(scratch, "hour.txt")], inputs),
            ("sox dat hour", ["sox", wave, os.path.join(scratch, "hour.dat")], inputs)])]
        plot = [("plot hour", [cli, "plot", "--whole", "--width", "1920", "--height", "600",
                               wave, os.path.join(scratch, "hour.png")], inputs)]
        if shutil.which("ffmpeg"):
            plot.append(("ffmpeg showwavespic hour", [
                "ffmpeg", "-v", "error", "-nostdin", "-y", "-i", wave, "-filter_complex",
                "showwavespic=s=1920x600", "-frames:v", "1", os.path.join(scratch, "ff.png")],
                inputs))
        outputs.append(("plot hour", plot))
        r.update(measure_once(outputs, a.cpus, scratch))

    print("| Command | Time | Max RSS | Anonymous | Floor | Peer | Ratio to floor | Ratio to peer |")
    print("|---|---|---|---|---|---|---|---|")

    def line(name, floor, peer):
        t, rss, anon = r[name]
        ft = r[floor][0]
        cells = [name, fmt_time(t), fmt_mem(rss), fmt_mem(anon),
                 "%s %s" % (floor, fmt_time(ft))]
        if peer and peer in r:
            pt, prss, _ = r[peer]
            cells.append("%s %s, %s" % (peer, fmt_time(pt), fmt_mem(prss)))
        else:
            cells.append("-")
        cells.append("%.1fx" % (t / ft))
        cells.append("%.2fx" % (t / r[peer][0]) if peer and peer in r else "-")
        print("| " + " | ".join("`%s`" % c if i == 0 else c for i, c in enumerate(cells)) + " |")

    for size in ("1e6", "1e7"):
        line("stats " + size, "cat store " + size, "numpy stats " + size)
        line("history " + size, "cat store+desc " + size, "numpy list " + size)
        line("history --csv " + size, "cat store+desc " + size, "numpy list " + size)
    line("analyze hour", "cat hour", "sox stat hour" if a.slow_peers else "numpy hour")
    line("calibrate hour", "cat hour", "numpy hour")
    line("info", "true", "sox --i")
    if a.outputs:
        line("export hour", "cat hour", "sox dat hour")
        line("plot hour", "cat hour", "ffmpeg showwavespic hour")
    print()
    print("| Reference | Time | Max RSS |")
    print("|---|---|---|")
    for name in sorted(r):
        if not (name.startswith("cat") or name.startswith("numpy") or name.startswith("sox")
                or name.startswith("ffmpeg") or name == "true"):
            continue
        t, rss, _ = r[name]
        print("| %s | %s | %s |" % (name, fmt_time(t), fmt_mem(rss)))


if __name__ == "__main__":
    main()
