#!/usr/bin/env python3
"""Launch-to-first-picture time and resident memory 10 s after launch, in a window under Xvfb.

Usage: bench/startup_memory.py [--runs 5] [--settle 10] [--tuxpaint] BINARY [BINARY ...]

Each binary runs --runs times, interleaved with the others so a busy machine hurts them alike,
on Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE=1) with a fresh data folder per run. The
first picture is the first SDL_RenderPresent or SDL_UpdateWindowSurface (a preloaded shim prints
its monotonic time);
memory is VmRSS from /proc/PID/status, with the proportional share (Pss, shared libraries split
among the processes mapping them) and the private anonymous memory (heap, driver buffers) from
/proc/PID/smaps_rollup. Medians are printed, with ratios to the first binary.
--tuxpaint adds Debian's tuxpaint (windowed, a fresh HOME) to the runs when it is installed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DISPLAY = ":78"


def build_shim(folder):
    out = os.path.join(folder, "first_present.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", out,
                    os.path.join(HERE, "startup", "first_present.c"), "-ldl"], check=True)
    return out


def memory_kib(pid):
    """VmRSS, Pss and Anonymous in KiB; zeros for what cannot be read."""
    figures = {"Rss": 0, "Pss": 0, "Anonymous": 0}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                key = line.split(":")[0]
                if key in figures:
                    figures[key] = int(line.split()[1])
    except OSError:
        pass
    return figures["Rss"], figures["Pss"], figures["Anonymous"]


def command_for(binary, data):
    if binary == "tuxpaint":
        return ["tuxpaint", "--windowed"]
    return [binary, "--data-dir", os.path.join(data, "d"), "--cache-dir", os.path.join(data, "c")]


def one_run(binary, shim, settle, scratch):
    data = tempfile.mkdtemp(dir=scratch)
    env = dict(os.environ, DISPLAY=DISPLAY, LIBGL_ALWAYS_SOFTWARE="1", LD_PRELOAD=shim, HOME=data)
    log_path = os.path.join(data, "stderr.txt")
    with open(log_path, "w") as log:
        launched = time.monotonic()
        proc = subprocess.Popen(command_for(binary, data),
                                stdout=subprocess.DEVNULL, stderr=log, env=env)
        time.sleep(max(0.0, launched + settle - time.monotonic()))
        memory = memory_kib(proc.pid) if proc.poll() is None else (0, 0, 0)
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    first = None
    with open(log_path) as log:
        for line in log:
            if line.startswith("first-present "):
                first = float(line.split()[1]) - launched
                break
    shutil.rmtree(data, ignore_errors=True)
    return first, [m / 1024.0 for m in memory]


def main():
    global DISPLAY
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=10.0)
    parser.add_argument("--tuxpaint", action="store_true")
    parser.add_argument("--display", default=DISPLAY, help="the Xvfb display to start")
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    if args.tuxpaint:
        if shutil.which("tuxpaint"):
            args.binaries.append("tuxpaint")
        else:
            print("startup_memory: tuxpaint is not installed; compared without it")
    if not shutil.which("Xvfb"):
        print("startup_memory: Xvfb is not installed; skipped")
        return 0
    scratch = tempfile.mkdtemp(prefix="zv-startup-")
    DISPLAY = args.display
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x720x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        shim = build_shim(scratch)
        results = {b: ([], [], [], []) for b in args.binaries}
        for run in range(args.runs):
            for binary in args.binaries:
                first, (rss, pss, anon) = one_run(binary, shim, args.settle, scratch)
                if first is not None:
                    results[binary][0].append(first * 1000.0)
                results[binary][1].append(rss)
                results[binary][2].append(pss)
                results[binary][3].append(anon)
                print(f"run {run + 1} {binary}: first picture "
                      f"{'-' if first is None else f'{first * 1000.0:.0f} ms'}, RSS {rss:.1f} MiB, "
                      f"PSS {pss:.1f} MiB, anonymous {anon:.1f} MiB", flush=True)
        base = None
        print(f"medians of {args.runs} interleaved runs (Xvfb 1280x720, LIBGL_ALWAYS_SOFTWARE=1):")
        for binary in args.binaries:
            firsts, rsses, psses, anons = results[binary]
            first = statistics.median(firsts) if firsts else float("nan")
            rss, pss, anon = (statistics.median(v) for v in (rsses, psses, anons))
            if base is None:
                base = (first, rss, pss, anon)
            print(f"  {binary}: first picture {first:.0f} ms ({first / base[0]:.2f}x), "
                  f"at {args.settle:.0f} s RSS {rss:.1f} MiB ({rss / base[1]:.2f}x), "
                  f"PSS {pss:.1f} MiB ({pss / max(base[2], 1e-9):.2f}x), "
                  f"anonymous {anon:.1f} MiB ({anon / max(base[3], 1e-9):.2f}x)")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
